// The one place where exceptions out of game code are stopped. A lifecycle
// call, a routine step or a frame stage that throws (a Lua error coming out of
// a script call, for example) must not end the frame loop: the exception's
// text (which for Lua errors carries the traceback) goes to the engine log as
// an error and the caller goes on with the next call.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace engine {

// Logs the exception that is being handled (call only inside a catch block).
// It is also counted: EscapedErrorCount() grows by one and LastEscapedError()
// gives its text (uncut), so a host can notice a failure after the call that
// had it (a failure report, say).
void ReportCurrentException() noexcept;

// Errors reported since the process started, and the text of the latest.
std::uint64_t EscapedErrorCount() noexcept;
std::string LastEscapedError();

// Runs f; an exception escaping it is logged and swallowed. Returns false
// when f threw.
template <class F>
bool CallGuarded(F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    ReportCurrentException();
    return false;
  }
}

}  // namespace engine
