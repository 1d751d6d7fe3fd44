/*
 * Both checks hand an accepted value straight back, so a call can stand inside an expression.
 */
#include "events/schedule_time.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Framework::Event {

float CheckTime(const char* what, float seconds) {
  // Negative and infinite values pass; only NaN is refused.
  if (std::isnan(seconds)) throw std::invalid_argument(std::string(what) + " is not a number");
  return seconds;
}

float CheckDelta(const char* operation, float delta) {
  // NaN needs the isfinite test, because NaN < 0 is false.
  if (!std::isfinite(delta) || delta < 0) {
    std::ostringstream text;
    text << operation << ": the delta must be a finite number of seconds, 0 or more; got " << delta;
    throw std::invalid_argument(text.str());
  }
  return delta;
}

}  // namespace Framework::Event
