// Framework.Debugger: the configured log level and the switch of the engine
// log. There is no filtering by level: the level only decides whether logging
// is on at all. The class implements the platform's log-handler interface,
// but nothing installs it as a handler and its two operations do nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/log_handler.h"

namespace Framework {

class Debugger : public engine::LogHandler {
 public:
  enum class LogLevel : std::int32_t {
    Log = 0,
    Warning = 1,
    Assert = 2,
    Exception = 3,
    Error = 4,
    None = 5,
  };
  // The member's name ("None"), or nullptr for a value that names none.
  static const char* LogLevelName(LogLevel level);
  // The member of that exact name.
  static std::optional<LogLevel> ParseLogLevel(std::string_view name);

  // Stores the level, then switches the engine log on unless it is None.
  static void Start(LogLevel level);
  // The level for a platform log type: error Error, assert Assert, warning
  // Warning, log Log, exception Exception; any other value None.
  static LogLevel GetLogLevel(engine::LogType logType);

  // The engine log's on/off switch itself.
  static bool logEnabled();
  static void SetLogEnabled(bool on);
  // The configured level (initially Log).
  static LogLevel logLevel();
  static void SetLogLevel(LogLevel level);
  // A plain slot for a handler; nothing else reads it.
  static const engine::Ref<engine::LogHandler>& logHandler();
  static void SetLogHandler(engine::Ref<engine::LogHandler> handler);

  // The one handler object, made on first use.
  static const engine::Ref<Debugger>& Instance();

  // Accept their input and do nothing with it.
  void LogFormat(engine::LogType logType, const engine::Object* context, const std::string& format,
                 const std::vector<std::string>& args) override;
  void LogException(const std::exception& exception, const engine::Object* context) override;

  // Level back to Log, no handler (the log switch is left alone).
  static void Reset();
};

}  // namespace Framework
