// The engine log: info, warning and error lines with one on/off switch.
// Lines go to standard error as "[info] text", "[warning] text",
// "[error] text"; texts are written unchanged (UTF-8). Tests install a
// capture to read what was logged. The log also keeps its most recent lines
// (kRecentLines of them, oldest dropped first), for the in-game log viewer
// and for reports written after a failure.
//
// Bounds: of a message longer than kMaxMessageBytes only its start and its
// last kMessageTailBytes are kept (cut at UTF-8 character boundaries), with
// " [... N bytes not logged ...] " between them; the cut text is what every
// reader gets (standard error, the sink, the recent lines). A message identical to the one before it (same severity and
// text) that comes in the next frame, as a script error raised every frame does, is not written again, nor are its
// later repeats in that run of frames: the next different message, or FlushRepeats, first writes one line
// "(the message above was repeated N more times)" with the same severity.
// Repeats within one frame are written as they come (the engine tells the
// log its frame number; without one, nothing is collapsed).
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

  // The longest message written in full, in bytes.
  static constexpr std::size_t kMaxMessageBytes = 16 * 1024;
  // The end of a longer message that is kept (a traceback fits in it).
  static constexpr std::size_t kMessageTailBytes = 4 * 1024;
  // Writes the count of repeats still held back, if any, and forgets the
  // last message (the next one is written whatever it is).
  static void FlushRepeats();
  // The frame now running (the engine's frame count).
  static void SetFrame(std::int64_t frame);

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
