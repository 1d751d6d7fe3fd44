#include "core/core_lua.h"
#include "core/debugger.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"

namespace core {

using engine::lua::ClassBinding;
using engine::lua::EnumBinding;
using Framework::Debugger;

void BindDebugger(engine::lua::LuaState& state) {
  /// @lua class Framework.LogHandler
  /// Something that takes log messages; Framework.Debugger is one.
  ClassBinding<engine::LogHandler>(state, "Framework.LogHandler").Hidden().Register();

  /// @lua class Framework.Debugger : Framework.LogHandler
  /// The configured log level and the engine log's on/off switch.
  ClassBinding<Debugger>(state, "Framework.Debugger")
      .Base<engine::LogHandler>()
      /// @lua Framework.Debugger.Start(level: Framework.Debugger.LogLevel)
      /// Stores the level, then switches the log on unless it is None.
      .StaticMethod("Start", &Debugger::Start)
      /// @lua Framework.Debugger.GetLogLevel(logType: Framework.Debugger.LogType) -> Framework.Debugger.LogLevel
      /// The level of a platform log type; any value above 4 gives None.
      .StaticMethod("GetLogLevel", &Debugger::GetLogLevel)
      /// @lua static Framework.Debugger.instance: Framework.Debugger (R)
      /// The one handler object.
      .StaticProperty("instance", [] { return Debugger::Instance(); })
      /// @lua Framework.Debugger:LogFormat(logType, context, format: string, ...)
      /// Accepts a message and does nothing with it.
      .Method("LogFormat", [](Debugger&, const engine::lua::VarArgs&) {})
      /// @lua Framework.Debugger:LogException(exception, context)
      /// Accepts an exception and does nothing with it.
      .Method("LogException", [](Debugger&, const engine::lua::VarArgs&) {})
      /// @lua static Framework.Debugger.logEnabled: boolean (RW)
      /// The engine log's on/off switch itself.
      .StaticProperty("logEnabled", &Debugger::logEnabled, &Debugger::SetLogEnabled)
      /// @lua static Framework.Debugger.logLevel: Framework.Debugger.LogLevel (RW)
      .StaticProperty("logLevel", &Debugger::logLevel, &Debugger::SetLogLevel)
      /// @lua static Framework.Debugger.logHandler: Framework.LogHandler (RW)
      /// A plain slot; nothing reads it.
      .StaticProperty(
          "logHandler", [] { return Debugger::logHandler(); },
          [](engine::Ref<engine::LogHandler> h) { Debugger::SetLogHandler(std::move(h)); })
      .Register();

  /// @lua enum Framework.Debugger.LogLevel { Log = 0, Warning = 1, Assert = 2, Exception = 3, Error = 4, None = 5 }
  /// The configured log level; only None switches the log off.
  EnumBinding<Debugger::LogLevel>(state, "Framework.Debugger.LogLevel")
      .Value("Log", Debugger::LogLevel::Log)
      .Value("Warning", Debugger::LogLevel::Warning)
      .Value("Assert", Debugger::LogLevel::Assert)
      .Value("Exception", Debugger::LogLevel::Exception)
      .Value("Error", Debugger::LogLevel::Error)
      .Value("None", Debugger::LogLevel::None)
      .Register();

  /// @lua enum Framework.Debugger.LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 }
  /// The platform's log types.
  EnumBinding<engine::LogType>(state, "Framework.Debugger.LogType")
      .Value("Error", engine::LogType::Error)
      .Value("Assert", engine::LogType::Assert)
      .Value("Warning", engine::LogType::Warning)
      .Value("Log", engine::LogType::Log)
      .Value("Exception", engine::LogType::Exception)
      .Register();
}

}  // namespace core
