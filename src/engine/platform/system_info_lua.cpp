#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/platform/system_info.h"

namespace engine {

void BindSystemInfo(lua::LuaState& state) {
  /// @lua class Engine.SystemInfo
  /// What the machine says of itself.
  lua::ClassBinding<SystemInfo>(state, "Engine.SystemInfo")
      /// @lua static Engine.SystemInfo.deviceUniqueIdentifier: string (R)
      /// 32 lower-case hexadecimal digits, stable per machine.
      .StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier)
      /// @lua static Engine.SystemInfo.deviceModel: string (R)
      .StaticProperty("deviceModel", &SystemInfo::deviceModel)
      /// @lua static Engine.SystemInfo.deviceName: string (R)
      /// The host name.
      .StaticProperty("deviceName", &SystemInfo::deviceName)
      /// @lua static Engine.SystemInfo.operatingSystem: string (R)
      .StaticProperty("operatingSystem", &SystemInfo::operatingSystem)
      /// @lua static Engine.SystemInfo.processorCount: integer (R)
      .StaticProperty("processorCount", &SystemInfo::processorCount)
      /// @lua static Engine.SystemInfo.systemMemorySize: integer (R)
      /// Physical memory in MiB.
      .StaticProperty("systemMemorySize", &SystemInfo::systemMemorySize)
      .Register();
}

}  // namespace engine
