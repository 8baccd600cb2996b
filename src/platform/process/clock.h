#pragma once

#include <cstdint>

namespace vosket {

/// A moment in local time, as the DOS clock gave it.
struct DateTime {
  int Year = 0;                   // four digits
  int Month = 0;                  // 1-12
  int Day = 0;                    // 1-31
  int Hour = 0;                   // 0-23
  int Minute = 0;                 // 0-59
  int Second = 0;                 // 0-59
  int DayOfWeek = 0;              // 0 Sunday to 6 Saturday
  std::int64_t EpochSeconds = 0;  // seconds since 1970-01-01 00:00 UTC
};

/// Now in local time (TZ applies); SOURCE_DATE_EPOCH, when set, is now.
DateTime Now();

/// A moment given in seconds since 1970-01-01 00:00 UTC, in local time.
DateTime LocalTime(std::int64_t epochSeconds);

}  // namespace vosket
