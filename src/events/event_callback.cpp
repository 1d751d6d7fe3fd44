/*
 * Words the argument counts of listeners and raises for the bus's signature mismatch errors.
 */
#include "events/event_callback.h"

namespace Framework::Event {

std::string EventCallback::DescribeArity(std::size_t count) {
  if (count == 0) return "no argument";
  if (count == 1) return "1 argument";
  return std::to_string(count) + " arguments";
}

}  // namespace Framework::Event
