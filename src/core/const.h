// Constants shared by the framework: names of settings and lifecycle steps,
// content path prefixes, loader and sorting-order numbers.
#pragma once

struct Const {
  static constexpr const char* NAME = "name";
  static constexpr const char* PRODUCT_NAME = "productName";
  static constexpr const char* BUNDLE_IDENTIFIER = "bundleIdentifier";
  static constexpr const char* VERSION = "version";
  static constexpr const char* INNERVERSION = "innerVersion";
  static constexpr const char* ASSETVERSION = "assetVersion";
  static constexpr const char* BUNDLE_VERSION_CODE = "bundleVersionCode";
  static constexpr const char* SCRIPTING_DEFINE_SYMBOLS = "scriptingDefineSymbols";
  static constexpr const char* URL = "Url";
  static constexpr const char* OPEN_GUIDE = "openGuide";
  static constexpr const char* OPEN_UPDATE = "openUpdate";
  static constexpr const char* LOGLEVEL = "logLevel";
  static constexpr const char* AB_MODE = "abMode";
  static constexpr const char* AB_LUA = "abLua";
  static constexpr const char* ANDROID_PLATFORM_NAME = "androidPlatformName";
  static constexpr const char* IOS_PLATFORM_NAME = "iOSPlatformName";
  static constexpr const char* DEFAULT_PLATFORM_NAME = "defaultPlatformName";
  static constexpr const char* NEWVERSIONDOWNLOADURL = "newVersionDownloadUrl";
  static constexpr const char* OPENUI = "openUI";
  static constexpr const char* CLOSEUI = "closeUI";
  static constexpr const char* ONENABLE = "onEnable";
  static constexpr const char* START = "start";
  static constexpr const char* FIXEDUPDATE = "fixedUpdate";
  static constexpr const char* UPDATE = "update";
  static constexpr const char* LATEUPDATE = "lateUpdate";
  static constexpr const char* ONDISABLE = "onDisable";
  static constexpr const char* ONDESTROY = "onDestroy";
  // Prefix of window templates: LOADUI + name + ".prefab".
  static constexpr const char* LOADUI = "res/ui/prefab/";
  // Prefix of script files: LOADLUA + module path + ".bytes".
  static constexpr const char* LOADLUA = "res/lua/";
  static constexpr const char* LOADCONF = "res/conf/";
  // The asset manager's loader limit set at start-up.
  static constexpr int MAX_LOADER = 2;
  // File extension of asset bundles.
  static constexpr const char* ASSETBUNDLEVARIANT = "ombrix";
  static constexpr const char* UI_ROOT = "UIRoot";
  static constexpr const char* UI_MAIN = "UIMain";
  static constexpr const char* REMOTEVERSION = "version_V{0}.json";
  static constexpr const char* SANDBOX_VERSION = "SandboxVersion";
  static constexpr const char* REMOTE_DIRECTORY = "v{0}";
  // Window canvas sorting orders: the first window's, and the step between.
  static constexpr int UI_START_SORTINGORDER = 2000;
  static constexpr int UI_INTERVAL_SORTINGORDER = 200;
  // Seconds an idle pooled object survives.
  static constexpr int Pool_GC_TIME = 180;
};
