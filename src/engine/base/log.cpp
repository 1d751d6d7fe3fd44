#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>

namespace engine {
namespace {
// The process's, not an engine's: the log works without an engine (and
// below it), and the host sets its switches and sink once for the process.
bool g_enabled = true;
bool g_stderr = true;
Log::Sink g_sink;

// The recent lines and the last message written (for collapsing repeats).
// Locked because a worker thread may log while the main thread reads them.
struct RecentStore {
  std::mutex mutex;
  std::deque<LogLine> lines;
  std::uint64_t written = 0;
  bool hasLast = false;
  LogSeverity lastSeverity = LogSeverity::Info;
  std::string lastText;
  std::uint64_t repeats = 0;   // of the last message, held back
  std::int64_t frame = 0;      // 0: no frame is known
  std::int64_t lastFrame = 0;  // of the last message
};
RecentStore& RecentLines() {
  static RecentStore recent;
  return recent;
}

// Under the store's lock.
void Remember(RecentStore& r, LogSeverity severity, const std::string& text) {
  if (r.lines.size() == Log::kRecentLines) r.lines.pop_front();
  r.lines.push_back(LogLine{severity, text});
  ++r.written;
}

// The line that stands for the held-back repeats; under the store's lock.
LogLine TakeRepeats(RecentStore& r) {
  LogLine line{r.lastSeverity, "(the message above was repeated " + std::to_string(r.repeats) +
                                   (r.repeats == 1 ? " more time)" : " more times)")};
  r.repeats = 0;
  Remember(r, line.severity, line.text);
  return line;
}

bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text as it is written: at most kMaxMessageBytes of it, never cut
// inside a UTF-8 character, with a note of how much was dropped. The end is
// kept with the start, since a script error's traceback follows its message.
std::string Bounded(std::string_view text) {
  if (text.size() <= Log::kMaxMessageBytes) return std::string(text);
  std::size_t head = Log::kMaxMessageBytes - Log::kMessageTailBytes;
  while (head > 0 && Continues(text[head])) --head;
  std::size_t tail = text.size() - Log::kMessageTailBytes;
  while (tail < text.size() && Continues(text[tail])) ++tail;
  return std::string(text.substr(0, head)) + " [... " + std::to_string(tail - head) + " bytes not logged ...] " +
         std::string(text.substr(tail));
}

void Emit(const LogLine& line) {
  if (g_stderr) {
    std::string out = "[";
    out += ToString(line.severity);
    out += "] ";
    out += line.text;
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
  }
  if (g_sink) g_sink(line);
}
}  // namespace

const char* ToString(LogSeverity s) {
  switch (s) {
    case LogSeverity::Info:
      return "info";
    case LogSeverity::Warning:
      return "warning";
    case LogSeverity::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogSeverity severity, std::string_view text) {
  if (!g_enabled) return;
  std::string bounded = Bounded(text);
  std::optional<LogLine> repeats;
  {
    RecentStore& r = RecentLines();
    std::lock_guard lock(r.mutex);
    const bool nextFrame = r.frame != 0 && (r.frame == r.lastFrame + 1 || (r.repeats > 0 && r.frame == r.lastFrame));
    if (nextFrame && r.hasLast && r.lastSeverity == severity && r.lastText == bounded) {
      ++r.repeats;
      r.lastFrame = r.frame;
      return;
    }
    if (r.repeats > 0) repeats = TakeRepeats(r);
    Remember(r, severity, bounded);
    r.hasLast = true;
    r.lastSeverity = severity;
    r.lastText = bounded;
    r.lastFrame = r.frame;
  }
  // Written outside the lock: a sink may log.
  if (repeats) Emit(*repeats);
  Emit(LogLine{severity, std::move(bounded)});
}

void Log::FlushRepeats() {
  std::optional<LogLine> repeats;
  {
    RecentStore& r = RecentLines();
    std::lock_guard lock(r.mutex);
    if (r.repeats > 0) repeats = TakeRepeats(r);
    r.hasLast = false;
    r.lastText.clear();
  }
  if (repeats && g_enabled) Emit(*repeats);
}

void Log::SetFrame(std::int64_t frame) {
  RecentStore& r = RecentLines();
  std::lock_guard lock(r.mutex);
  r.frame = frame;
}

bool Log::Enabled() { return g_enabled; }
void Log::SetEnabled(bool on) { g_enabled = on; }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }
void Log::SetStderr(bool on) { g_stderr = on; }

std::vector<LogLine> Log::Recent(std::size_t count) {
  RecentStore& r = RecentLines();
  std::lock_guard lock(r.mutex);
  const std::size_t n = std::min(count, r.lines.size());
  return std::vector<LogLine>(r.lines.end() - static_cast<std::ptrdiff_t>(n), r.lines.end());
}

std::uint64_t Log::LinesWritten() {
  RecentStore& r = RecentLines();
  std::lock_guard lock(r.mutex);
  return r.written;
}

void Log::ClearRecent() {
  RecentStore& r = RecentLines();
  std::lock_guard lock(r.mutex);
  r.lines.clear();
}

LogCapture::LogCapture() {
  Log::FlushRepeats();  // a capture sees every line written while it lives
  Log::SetStderr(false);
  Log::SetSink([this](const LogLine& l) { m_lines.push_back(l); });
}

LogCapture::~LogCapture() {
  Log::FlushRepeats();
  Log::SetSink(nullptr);
  Log::SetStderr(true);
}

bool LogCapture::Contains(LogSeverity s, std::string_view needle) const { return Count(s, needle) > 0; }

std::size_t LogCapture::Count(LogSeverity s, std::string_view needle) const {
  std::size_t n = 0;
  for (const auto& l : m_lines)
    if (l.severity == s && l.text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
