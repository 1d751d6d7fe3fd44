// The platform's log-handler interface: something that can take a formatted
// log message or an exception with its context object. The engine log itself
// (engine/log.h) does not call handlers; classes that want to be usable as a
// handler implement this interface.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/base/ref_counted.h"

namespace engine {

class Object;

// The platform's log types, by value.
enum class LogType : int {
  Error = 0,
  Assert = 1,
  Warning = 2,
  Log = 3,
  Exception = 4,
};

class LogHandler : public RefCounted {
 public:
  // A message of the given type: `format` with its arguments, as the caller
  // gave them. `context` is the object the message is about, or nullptr.
  virtual void LogFormat(LogType logType, const Object* context, const std::string& format,
                         const std::vector<std::string>& args) = 0;
  // An exception, with the object it is about (or nullptr).
  virtual void LogException(const std::exception& exception, const Object* context) = 0;
};

}  // namespace engine
