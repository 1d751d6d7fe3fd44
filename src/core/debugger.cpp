/*
 * Keeps the log level and a handler slot in one process-wide state and passes the on/off switch
 * through to the engine log. Start is the call that ties the two together; the separate setters
 * change one without the other.
 */
#include "core/debugger.h"

#include <array>

#include "engine/base/log.h"

namespace Framework {
namespace {

// Indexed by the numeric value of LogLevel, so the order here must match the enum; both name
// functions depend on it.
constexpr std::array<const char*, 6> kLevelNames = {"Log", "Warning", "Assert", "Exception", "Error", "None"};

struct State {
  Debugger::LogLevel m_logLevel = Debugger::LogLevel::Log;
  engine::Ref<engine::LogHandler> logHandler;
};

State& Current() {
  static State g_state;
  return g_state;
}

}  // namespace

const char* Debugger::LogLevelName(LogLevel level) {
  // A negative value turns into a very large index and so fails the range test like any value
  // above 5.
  auto index = static_cast<std::size_t>(level);
  return index < kLevelNames.size() ? kLevelNames[index] : nullptr;
}

std::optional<Debugger::LogLevel> Debugger::ParseLogLevel(std::string_view name) {
  for (std::size_t i = 0; i < kLevelNames.size(); ++i)
    if (name == kLevelNames[i]) return static_cast<LogLevel>(i);
  return std::nullopt;
}

void Debugger::Start(LogLevel level) {
  Current().m_logLevel = level;
  // This also switches the log back on if it was off and the new level is not None.
  engine::Log::SetEnabled(level != LogLevel::None);
}

Debugger::LogLevel Debugger::GetLogLevel(engine::LogType logType) {
  switch (logType) {
    case engine::LogType::Error:
      return LogLevel::Error;
    case engine::LogType::Assert:
      return LogLevel::Assert;
    case engine::LogType::Warning:
      return LogLevel::Warning;
    case engine::LogType::Log:
      return LogLevel::Log;
    case engine::LogType::Exception:
      return LogLevel::Exception;
  }
  // Reached only by a number outside the enumerators; the switch has no default.
  return LogLevel::None;
}

bool Debugger::logEnabled() { return engine::Log::Enabled(); }
void Debugger::SetLogEnabled(bool on) { engine::Log::SetEnabled(on); }
Debugger::LogLevel Debugger::logLevel() { return Current().m_logLevel; }
// Leaves the log switch as it is: setting None here does not silence the log, whereas Start(None)
// does.
void Debugger::SetLogLevel(LogLevel level) { Current().m_logLevel = level; }
const engine::Ref<engine::LogHandler>& Debugger::logHandler() { return Current().logHandler; }
void Debugger::SetLogHandler(engine::Ref<engine::LogHandler> handler) { Current().logHandler = std::move(handler); }

const engine::Ref<Debugger>& Debugger::Instance() {
  static const engine::Ref<Debugger> g_instance = engine::MakeRef<Debugger>();
  return g_instance;
}

void Debugger::LogFormat(engine::LogType, const engine::Object*, const std::string&, const std::vector<std::string>&) {}
void Debugger::LogException(const std::exception&, const engine::Object*) {}

// Assigning a fresh State also drops the reference to the stored handler.
void Debugger::Reset() { Current() = State{}; }

}  // namespace Framework
