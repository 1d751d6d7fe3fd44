// The engine log: info, warning and error lines with one on/off switch.
// Lines go to standard error as "[info] text", "[warning] text",
// "[error] text"; texts are written unchanged (UTF-8). Tests install a
// capture to read what was logged. The log also keeps its most recent lines
// (kRecentLines of them, oldest dropped first), for the in-game log viewer
// and for reports written after a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

const char* ToString(LogSeverity s);

struct LogLine {
  LogSeverity severity;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogSeverity::Info, text); }
  static void Warning(std::string_view text) { Write(LogSeverity::Warning, text); }
  static void Error(std::string_view text) { Write(LogSeverity::Error, text); }
  static void Write(LogSeverity severity, std::string_view text);

  // The switch: while off, nothing is written anywhere.
  static bool Enabled();
  static void SetEnabled(bool on);

  // Receives every line that is written (while enabled), beside stderr.
  using Sink = std::function<void(const LogLine&)>;
  static void SetSink(Sink sink);
  // Whether lines also go to standard error (on by default).
  static void SetStderr(bool on);

  // How many recent lines the log keeps.
  static constexpr std::size_t kRecentLines = 1000;
  // The last `count` lines written (while enabled), oldest first; fewer when
  // fewer were kept.
  static std::vector<LogLine> Recent(std::size_t count = kRecentLines);
  // How many lines have been written since the process started: a reader
  // that remembers it can tell whether new lines arrived.
  static std::uint64_t LinesWritten();
  // Forgets the kept lines (the count goes on).
  static void ClearRecent();
};

// Collects log lines for the lifetime of the object and silences stderr.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return m_lines; }
  bool Contains(LogSeverity s, std::string_view needle) const;
  std::size_t Count(LogSeverity s, std::string_view needle) const;
  void Clear() { m_lines.clear(); }

 private:
  std::vector<LogLine> m_lines;
};

}  // namespace engine
