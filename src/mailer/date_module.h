#pragma once

#include <cstdint>
#include <string_view>

namespace vosket {

/// A day of the system calendar in local time.
struct CalendarDate {
  int Year = 0;   // four digits
  int Month = 0;  // 1-12
  int Day = 0;    // 1-31
};

/// The system date, read once (SOURCE_DATE_EPOCH, when set, is now), so that
/// a call at midnight cannot mix the parts of two days.
CalendarDate Today();

/// Whole hours from the TZ variable by the mailer's fixed table of zones;
/// an unknown value, or no TZ at all, is 0.
int TimeZoneOffset();
/// The offset the table gives `tz`, upper-cased first.
int TimeZoneOffsetFor(std::string_view tz);

/// Every fourth year, centuries included, as the mailer counts them.
bool IsLeapYear(int year);

/// Seconds from 1970-01-01 00:00 to the given local moment, less the TZ
/// offset, in the signed 32-bit arithmetic of the mailer's clock: a sum that
/// passes 2^31 wraps, and a hour past 23 runs on into the next day.
std::int32_t SecondsSince1970(int year, int month, int day, int hour, int minute, int second);

}  // namespace vosket
