#include "platform/process/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;

TEST(Now, SourceDateEpochIsNowInLocalTime) {
  const struct {
    const char* epoch;
    const char* tz;
    std::int64_t seconds;
    int year, month, day, hour, minute, second, dayOfWeek;
  } cases[] = {
      {"1741305600", "UTC", 1741305600, 2025, 3, 7, 0, 0, 0, 5},  // a Friday
      {"1741305600", "EST5", 1741305600, 2025, 3, 6, 19, 0, 0, 4},
      // Past the end of a signed 32-bit count of seconds, and of an unsigned one.
      {"2147483648", "UTC", 2147483648, 2038, 1, 19, 3, 14, 8, 2},
      {"2147483648", "EST5", 2147483648, 2038, 1, 18, 22, 14, 8, 1},
      {"4294967296", "UTC", 4294967296, 2106, 2, 7, 6, 28, 16, 0},
  };
  for (const auto& c : cases) {
    ScopedEnvironment epoch("SOURCE_DATE_EPOCH", c.epoch);
    ScopedEnvironment zone("TZ", c.tz);
    const DateTime now = Now();
    const std::string moment = std::string(c.epoch) + " " + c.tz;
    EXPECT_EQ(now.EpochSeconds, c.seconds) << moment;
    EXPECT_EQ(now.Year, c.year) << moment;
    EXPECT_EQ(now.Month, c.month) << moment;
    EXPECT_EQ(now.Day, c.day) << moment;
    EXPECT_EQ(now.Hour, c.hour) << moment;
    EXPECT_EQ(now.Minute, c.minute) << moment;
    EXPECT_EQ(now.Second, c.second) << moment;
    EXPECT_EQ(now.DayOfWeek, c.dayOfWeek) << moment;
  }
}

TEST(Now, InvalidSourceDateEpochIsIgnored) {
  for (const char* text : {"", "12x", "1e9", "99999999999999999999999"}) {
    ScopedEnvironment epoch("SOURCE_DATE_EPOCH", text);
    const std::int64_t before = std::time(nullptr);
    const DateTime now = Now();
    EXPECT_GE(now.EpochSeconds, before) << text;
    EXPECT_LE(now.EpochSeconds, before + 5) << text;
  }
}

}  // namespace
}  // namespace vosket
