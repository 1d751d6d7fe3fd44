#include "core/app.h"
#include "core/core_lua.h"
#include "engine/lua/class_binding.h"

namespace core {

using engine::lua::ClassBinding;

void BindApp(engine::lua::LuaState& state) {
  /// @lua class App
  /// The settings facade: launch settings, application and device
  /// information, and values the scripts set at run time.
  ClassBinding<App>(state, "App")
      /// @lua App.Init(data: AppInfo)
      /// Installs the record with abMode and abLua forced on; copies its url into address.
      .StaticMethod("Init", [](engine::Ref<AppInfo> data) { App::Init(std::move(data)); })
      /// @lua App.Update(jsonText: string)
      /// Applies a remote update object: "assetDir", "upgradeContent", "newVersionDownloadUrl".
      /// Raises an error for text that is not a JSON object, or a null value.
      .StaticMethod("Update", &App::Update)
      /// @lua static App.productName: string (R)
      .StaticProperty("productName", &App::productName)
      /// @lua static App.innerVersion: string (R)
      .StaticProperty("innerVersion", &App::innerVersion)
      /// @lua static App.version: string (R)
      /// The same text as innerVersion.
      .StaticProperty("version", &App::version)
      /// @lua static App.assetVersion: string (RW)
      .StaticProperty("assetVersion", &App::assetVersion, &App::SetAssetVersion)
      /// @lua static App.url: string (RW)
      /// Writing it leaves address unchanged.
      .StaticProperty("url", &App::url, &App::SetUrl)
      /// @lua static App.openGuide: boolean (R)
      .StaticProperty("openGuide", &App::openGuide)
      /// @lua static App.openUpdate: boolean (R)
      .StaticProperty("openUpdate", &App::openUpdate)
      /// @lua static App.logEnabled: boolean (R)
      /// True unless the record's log level is None.
      .StaticProperty("logEnabled", &App::logEnabled)
      /// @lua static App.logLevel: Framework.Debugger.LogLevel (R)
      .StaticProperty("logLevel", &App::logLevel)
      /// @lua static App.abMode: boolean (R)
      .StaticProperty("abMode", &App::abMode)
      /// @lua static App.abLua: boolean (R)
      .StaticProperty("abLua", &App::abLua)
      /// @lua static App.debugMode: boolean (R)
      .StaticProperty("debugMode", &App::debugMode)
      /// @lua static App.checkMode: boolean (R)
      .StaticProperty("checkMode", &App::checkMode)
      /// @lua static App.channel: string (R)
      .StaticProperty("channel", &App::channel)
      /// @lua static App.platformTag: string (R)
      /// Always "Android".
      .StaticProperty("platformTag", &App::platformTag)
      /// @lua static App.scriptingDefineSymbols: string (R)
      .StaticProperty("scriptingDefineSymbols", &App::scriptingDefineSymbols)
      /// @lua static App.manifest: Framework.IO.ManifestConfig (RW)
      /// The content manifest; assigning nil is an error.
      .StaticProperty("manifest", &App::manifest, &App::SetManifest)
      /// @lua static App.manifestMapping: Framework.IO.ManifestMappingConfig (RW)
      /// The asset-to-bundle mapping; assigning nil is an error.
      .StaticProperty("manifestMapping", &App::manifestMapping, &App::SetManifestMapping)
      /// @lua static App.assetDir: string (R)
      .StaticProperty("assetDir", &App::assetDir)
      /// @lua static App.address: string (R)
      .StaticProperty("address", &App::address)
      /// @lua static App.newVersionDownloadUrl: string (R)
      .StaticProperty("newVersionDownloadUrl", &App::newVersionDownloadUrl)
      /// @lua static App.newVersionContent: string (R)
      .StaticProperty("newVersionContent", &App::newVersionContent)
      /// @lua static App.platform: string (R)
      /// The running platform's name ("Linux" on a desktop).
      .StaticProperty("platform", &App::platform)
      /// @lua static App.nextState: string? (RW)
      .StaticProperty("nextState", &App::nextState, &App::SetNextState)
      /// @lua static App.dataNetwork: boolean (R)
      .StaticProperty("dataNetwork", &App::dataNetwork)
      /// @lua static App.networkState: integer (R)
      /// 0 not reachable, 1 carrier data network, 2 local area network.
      .StaticProperty("networkState", &App::networkState)
      /// @lua static App.deviceUniqueIdentifier: string (RW)
      /// Every read logs "设备唯一ID： " with the value.
      .StaticProperty("deviceUniqueIdentifier", &App::deviceUniqueIdentifier, &App::SetDeviceUniqueIdentifier)
      /// @lua static App.token: string (RW)
      /// A blank token reads as the device identifier.
      .StaticProperty("token", &App::token, &App::SetToken)
      /// @lua static App.deviceId: string (R)
      /// The device identifier in 8-4-4-4-12 form, or "".
      .StaticProperty("deviceId", &App::deviceId)
      /// @lua static App.deviceBrand: string (R)
      .StaticProperty("deviceBrand", &App::deviceBrand)
      /// @lua static App.host: string? (RW)
      .StaticProperty("host", &App::host, &App::SetHost)
      /// @lua static App.port: integer (RW)
      .StaticProperty("port", &App::port, &App::SetPort)
      /// @lua static App.showGUI: boolean (RW)
      .StaticProperty("showGUI", &App::showGUI, &App::SetShowGUI)
      .Register();
}

}  // namespace core
