#include "core/app_info.h"
#include "core/core_lua.h"
#include "engine/lua/class_binding.h"

namespace core {

using engine::lua::ClassBinding;

void BindAppInfo(engine::lua::LuaState& state) {
  /// @lua class AppInfo
  /// The launch settings record (see launch.json); App.Init installs one.
  ClassBinding<AppInfo>(state, "AppInfo")
      /// @lua AppInfo.New() -> AppInfo
      /// A new record with every default.
      .StaticMethod("New", [] { return engine::MakeRef<AppInfo>(); })
      /// @lua AppInfo.productName: string (RW)
      .Property("productName", &AppInfo::productName, &AppInfo::SetProductName)
      /// @lua AppInfo.assetVersion: string (RW)
      .Property("assetVersion", &AppInfo::assetVersion, &AppInfo::SetAssetVersion)
      /// @lua AppInfo.scriptingDefineSymbols: string (RW)
      .Property("scriptingDefineSymbols", &AppInfo::scriptingDefineSymbols, &AppInfo::SetScriptingDefineSymbols)
      /// @lua AppInfo.url: string (RW)
      .Property("url", &AppInfo::url, &AppInfo::SetUrl)
      /// @lua AppInfo.openGuide: boolean (RW)
      .Property("openGuide", &AppInfo::openGuide, &AppInfo::SetOpenGuide)
      /// @lua AppInfo.openUpdate: boolean (RW)
      .Property("openUpdate", &AppInfo::openUpdate, &AppInfo::SetOpenUpdate)
      /// @lua AppInfo.logLevel: Framework.Debugger.LogLevel (RW)
      .Property("logLevel", &AppInfo::logLevel, &AppInfo::SetLogLevel)
      /// @lua AppInfo.abMode: boolean (RW)
      .Property("abMode", &AppInfo::abMode, &AppInfo::SetAbMode)
      /// @lua AppInfo.abLua: boolean (RW)
      .Property("abLua", &AppInfo::abLua, &AppInfo::SetAbLua)
      /// @lua AppInfo.debugMode: boolean (RW)
      .Property("debugMode", &AppInfo::debugMode, &AppInfo::SetDebugMode)
      /// @lua AppInfo.checkMode: boolean (RW)
      .Property("checkMode", &AppInfo::checkMode, &AppInfo::SetCheckMode)
      /// @lua AppInfo.channel: string (RW)
      .Property("channel", &AppInfo::channel, &AppInfo::SetChannel)
      .Register();
}

}  // namespace core
