// The one place where exceptions out of game code are stopped. A lifecycle
// call, a routine step or a frame stage that throws (a Lua error coming out of
// a script call, for example) must not end the frame loop: the exception's
// text (which for Lua errors carries the traceback) goes to the engine log as
// an error and the caller goes on with the next call.
#pragma once

#include <exception>
#include <utility>

namespace engine {

// Logs the exception that is being handled (call only inside a catch block).
void ReportCurrentException() noexcept;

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
