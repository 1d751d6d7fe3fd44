#include "engine/base/guarded_call.h"

#include <mutex>
#include <stdexcept>

#include "engine/base/log.h"

namespace engine {
namespace {

// The process's, as the log is: reports come from below any engine. Locked
// because a worker's call may report too.
struct Escaped {
  std::mutex mutex;
  std::uint64_t count = 0;
  std::string last;
};
Escaped& EscapedErrors() {
  static Escaped escaped;
  return escaped;
}

void Count(const char* text) noexcept {
  try {
    Escaped& e = EscapedErrors();
    std::lock_guard lock(e.mutex);
    ++e.count;
    e.last = text;
  } catch (...) {  // no room for the text: the count alone is kept
  }
}

}  // namespace

void ReportCurrentException() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Count(e.what());
    Log::Error(e.what());
  } catch (...) {
    Count("Unknown exception escaped a game call");
    Log::Error("Unknown exception escaped a game call");
  }
}

std::uint64_t EscapedErrorCount() noexcept {
  Escaped& e = EscapedErrors();
  std::lock_guard lock(e.mutex);
  return e.count;
}

std::string LastEscapedError() {
  Escaped& e = EscapedErrors();
  std::lock_guard lock(e.mutex);
  return e.last;
}

}  // namespace engine
