/*
 * Fills calendar fields from the system clock, in local time or UTC, and formats them as text. Now
 * and UtcNow share one helper and differ only in the flag they pass.
 */
#include "engine/base/date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

DateTime FromClock(bool utc) {
  using namespace std::chrono;
  // Read once, so that the milliseconds belong to the same second as the other fields.
  const auto now = system_clock::now();
  const auto sinceEpoch = now.time_since_epoch();
  const std::time_t seconds = static_cast<std::time_t>(duration_cast<std::chrono::seconds>(sinceEpoch).count());
  std::tm parts{};
  if (utc) {
    gmtime_r(&seconds, &parts);
  } else {
    localtime_r(&seconds, &parts);
  }
  DateTime d;
  // std::tm counts years from 1900 and months from 0: 124 and 4 become 2024 and 5.
  d.year = parts.tm_year + 1900;
  d.month = parts.tm_mon + 1;
  d.day = parts.tm_mday;
  d.hour = parts.tm_hour;
  d.minute = parts.tm_min;
  d.second = parts.tm_sec;
  d.millisecond = static_cast<int>(duration_cast<milliseconds>(sinceEpoch).count() % 1000);
  d.dayOfWeek = parts.tm_wday;
  d.utc = utc;
  return d;
}

}  // namespace

DateTime DateTime::Now() { return FromClock(false); }
DateTime DateTime::UtcNow() { return FromClock(true); }

double DateTime::UnixSecondsNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string DateTime::ToString() const {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

}  // namespace engine
