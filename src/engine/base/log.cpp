#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {
// The process's, not an engine's: the log works without an engine (and
// below it), and the host sets its switches and sink once for the process.
bool g_enabled = true;
bool g_stderr = true;
Log::Sink g_sink;

// The recent lines. Locked because a worker thread may log while the main
// thread reads them.
struct RecentStore {
  std::mutex mutex;
  std::deque<LogLine> lines;
  std::uint64_t written = 0;
};
RecentStore& RecentLines() {
  static RecentStore recent;
  return recent;
}

void Remember(LogSeverity severity, std::string_view text) {
  RecentStore& r = RecentLines();
  std::lock_guard lock(r.mutex);
  if (r.lines.size() == Log::kRecentLines) r.lines.pop_front();
  r.lines.push_back(LogLine{severity, std::string(text)});
  ++r.written;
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
  if (g_stderr) {
    std::string line = "[";
    line += ToString(severity);
    line += "] ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  Remember(severity, text);
  if (g_sink) g_sink(LogLine{severity, std::string(text)});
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
  Log::SetStderr(false);
  Log::SetSink([this](const LogLine& l) { m_lines.push_back(l); });
}

LogCapture::~LogCapture() {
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
