// Wall-clock date and time values.
#pragma once

#include <string>

namespace engine {

// A calendar date and time of day, to the millisecond, either in local time
// or in UTC (as `utc` says).
struct DateTime {
  int year = 1970;
  int month = 1;        // 1-12
  int day = 1;          // 1-31
  int hour = 0;         // 0-23
  int minute = 0;       // 0-59
  int second = 0;       // 0-60 (a leap second reads 60)
  int millisecond = 0;  // 0-999
  int dayOfWeek = 4;    // 0 Sunday ... 6 Saturday
  bool utc = true;

  // The current local date and time (the process's time zone).
  static DateTime Now();
  static DateTime UtcNow();
  // Seconds since 1970-01-01 00:00:00 UTC, with fractions.
  static double UnixSecondsNow();

  // "yyyy-MM-dd HH:mm:ss", e.g. "2024-05-01 09:03:07".
  std::string ToString() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
