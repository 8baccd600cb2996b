#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;

TEST(Now, SourceDateEpochIsNowInLocalTime) {
  ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1741305600");
  {
    ScopedEnvironment zone("TZ", "UTC");
    const DateTime now = Now();
    EXPECT_EQ(now.EpochSeconds, 1741305600);
    EXPECT_EQ(now.Year, 2025);
    EXPECT_EQ(now.Month, 3);
    EXPECT_EQ(now.Day, 7);
    EXPECT_EQ(now.Hour, 0);
    EXPECT_EQ(now.Minute, 0);
    EXPECT_EQ(now.Second, 0);
    EXPECT_EQ(now.DayOfWeek, 5);  // Friday
  }
  {
    ScopedEnvironment zone("TZ", "EST5");
    const DateTime now = Now();
    EXPECT_EQ(now.Day, 6);
    EXPECT_EQ(now.Hour, 19);
    EXPECT_EQ(now.DayOfWeek, 4);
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
