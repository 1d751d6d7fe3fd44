// A Lua error seen from C++: the Lua message and the traceback of the place
// where it was raised.
#pragma once

#include <stdexcept>
#include <string>

namespace engine::lua {

class LuaError : public std::runtime_error {
 public:
  // what() is the message followed by the traceback on the next line (when
  // there is one), ready for a log line.
  LuaError(std::string message, std::string traceback);

  // The error value as text, e.g. "ui/login/View:12: attempt to call a nil value".
  const std::string& Message() const noexcept { return m_message; }
  // "stack traceback:\n\t..." as Lua writes it; empty for load (syntax) errors.
  const std::string& Traceback() const noexcept { return m_traceback; }

 private:
  std::string m_message;
  std::string m_traceback;
};

}  // namespace engine::lua
