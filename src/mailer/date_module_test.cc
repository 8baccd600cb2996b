#include "mailer/date_module.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;

TEST(DateModule, EveryFourthYearIsALeapYear) {
  const struct {
    int year;
    bool leap;
  } cases[] = {{1970, false}, {1972, true}, {1999, false}, {2000, true}, {2100, true}};
  for (const auto& c : cases) EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

TEST(DateModule, TimeZoneTable) {
  const struct {
    const char* tz;
    int offset;
  } cases[] = {
      {"EST05", -5},    {"EST05EDT", -6}, {"CST06", -6},        {"CST06CDT", -7}, {"MST07", -7},
      {"MST07MDT", -8}, {"PST08", -8},    {"PST08PDT", -9},     {"YST09", -9},    {"AST10", -10},
      {"BST11", -11},   {"CET-1", 1},     {"CET-01", 1},        {"EST-10", 10},   {"WST-8", 8},
      {"WST-08", 8},    {"cst06cdt", -7}, {"Est05", -5},        {"GMT", 0},       {"EST5", 0},
      {"EST05 ", 0},    {"", 0},          {"Europe/Berlin", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeZoneOffsetFor(c.tz), c.offset) << c.tz;
}

TEST(DateModule, TimeZoneOffsetReadsTz) {
  const struct {
    std::optional<std::string> tz;
    int offset;
  } cases[] = {{"EST05", -5}, {"cst06cdt", -7}, {"GMT", 0}, {std::nullopt, 0}};
  for (const auto& c : cases) {
    const ScopedEnvironment tz("TZ", c.tz);
    EXPECT_EQ(TimeZoneOffset(), c.offset) << c.tz.value_or("(none)");
  }
}

TEST(DateModule, SecondsSince1970WithoutTimeZone) {
  const ScopedEnvironment tz("TZ", std::nullopt);
  const struct {
    int year, month, day, hour, minute, second;
    std::int32_t seconds;
  } cases[] = {
      {1970, 1, 1, 0, 0, 0, 0},
      {1970, 3, 1, 0, 0, 0, 5097600},  // 59 days
      // 1972 is a leap year: its February has 29 days.
      {1972, 3, 1, 0, 0, 0, 68256000},
      // Thirteen leap years from 1972 to 2020 and February 2024.
      {2024, 3, 1, 0, 0, 0, 1709251200},
      {2025, 3, 7, 19, 25, 0, 1741375500},
      {1970, 1, 1, 24, 0, 0, 86400},  // hour 24 is the next day
      {1969, 1, 1, 0, 0, 5, 5},       // no year before 1970 counts
      // The signed 32-bit count wraps one second after its largest value.
      {2038, 1, 19, 3, 14, 7, 2147483647},
      {2038, 1, 19, 3, 14, 8, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SecondsSince1970(c.year, c.month, c.day, c.hour, c.minute, c.second), c.seconds)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
  }
}

TEST(DateModule, SecondsSince1970SubtractsTheOffset) {
  const struct {
    const char* tz;
    std::int32_t seconds;
  } cases[] = {
      {"EST05", 18000}, {"cst06cdt", 25200}, {"EST-10", -36000}, {"BST11", 39600}, {"GMT", 0}};
  for (const auto& c : cases) {
    const ScopedEnvironment tz("TZ", c.tz);
    EXPECT_EQ(SecondsSince1970(1970, 1, 1, 0, 0, 0), c.seconds) << c.tz;
  }
}

TEST(DateModule, TodayIsTheLocalSystemDate) {
  // Friday 7 March 2025, 00:00 UTC: still the 6th five hours to the west.
  const ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1741305600");
  {
    const ScopedEnvironment tz("TZ", "UTC");
    const CalendarDate today = Today();
    EXPECT_EQ(today.Year, 2025);
    EXPECT_EQ(today.Month, 3);
    EXPECT_EQ(today.Day, 7);
  }
  {
    const ScopedEnvironment tz("TZ", "EST05");
    const CalendarDate today = Today();
    EXPECT_EQ(today.Year, 2025);
    EXPECT_EQ(today.Month, 3);
    EXPECT_EQ(today.Day, 6);
  }
}

}  // namespace
}  // namespace vosket
