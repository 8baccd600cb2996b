#include "mailer/date_module.h"

#include <array>
#include <optional>
#include <string>

#include "bbsdata/record_bytes.h"
#include "platform/process/clock.h"
#include "platform/process/environment.h"

namespace vosket {

namespace {

constexpr std::array<int, 12> kDaysPerMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::uint32_t kSecondsPerMinute = 60;
constexpr std::uint32_t kSecondsPerHour = 3600;
constexpr std::uint32_t kSecondsPerDay = 86400;
constexpr std::uint32_t kSecondsPerYear = 31536000;
constexpr std::uint32_t kSecondsPerLeapYear = 31622400;
constexpr int kFirstYear = 1970;

struct TimeZone {
  std::string_view Value;
  int Offset;
};

// A zone with a daylight-time suffix is one hour further west than the zone
// alone; no daylight rule is applied.
constexpr TimeZone kTimeZones[] = {
    {"EST05", -5}, {"EST05EDT", -6}, {"CST06", -6},  {"CST06CDT", -7},
    {"MST07", -7}, {"MST07MDT", -8}, {"PST08", -8},  {"PST08PDT", -9},
    {"YST09", -9}, {"AST10", -10},   {"BST11", -11}, {"CET-1", 1},
    {"CET-01", 1}, {"EST-10", 10},   {"WST-8", 8},   {"WST-08", 8},
};

// The mailer's clock is a signed 32-bit count that wraps; unsigned arithmetic
// gives the same bits without undefined behaviour.
std::uint32_t Bits(int value) { return static_cast<std::uint32_t>(value); }

}  // namespace

CalendarDate Today() {
  const DateTime now = Now();
  return {now.Year, now.Month, now.Day};
}

int TimeZoneOffsetFor(std::string_view tz) {
  const std::string upper = UpperCase(tz);
  for (const TimeZone& zone : kTimeZones) {
    if (zone.Value == upper) return zone.Offset;
  }
  return 0;
}

int TimeZoneOffset() {
  const std::optional<std::string> tz = GetEnvironment("TZ");
  return tz ? TimeZoneOffsetFor(*tz) : 0;
}

bool IsLeapYear(int year) { return year % 4 == 0; }

std::int32_t SecondsSince1970(int year, int month, int day, int hour, int minute, int second) {
  std::uint32_t total =
      Bits(second) + Bits(minute) * kSecondsPerMinute + Bits(hour) * kSecondsPerHour;
  total -= Bits(TimeZoneOffset()) * kSecondsPerHour;
  if (day > 1) total += Bits(day - 1) * kSecondsPerDay;
  // The month comes from the system clock; the table has no thirteenth.
  const int monthsBefore = month - 1 < 12 ? month - 1 : 12;
  for (int m = 1; m <= monthsBefore; ++m) {
    int days = kDaysPerMonth[static_cast<std::size_t>(m - 1)];
    if (m == 2 && IsLeapYear(year)) days = 29;
    total += Bits(days) * kSecondsPerDay;
  }
  for (int y = kFirstYear; y < year; ++y) {
    total += IsLeapYear(y) ? kSecondsPerLeapYear : kSecondsPerYear;
  }
  return static_cast<std::int32_t>(total);
}

}  // namespace vosket
