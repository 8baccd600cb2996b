#include "graphs/usage_percent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vosket {
namespace {

TEST(UsagePercent, MinutesOfADay) {
  EXPECT_EQ(UsagePercent(0), 0.0);
  // Multiples of 144 minutes are exact multiples of 10.
  for (std::uint16_t tenths = 1; tenths <= 10; ++tenths) {
    EXPECT_EQ(UsagePercent(static_cast<std::uint16_t>(tenths * 144)), tenths * 10.0) << tenths;
  }
  EXPECT_EQ(UsagePercent(18), 1.25);
  EXPECT_NEAR(UsagePercent(100), 6.944, 0.001);
  EXPECT_NEAR(UsagePercent(65535), 4551.04, 0.01);
}

TEST(UsagePercent, BarLength) {
  const struct {
    double percent;
    int cells;
  } cases[] = {
      {0.0, 0},   {0.07, 4},  {6.9, 4},    {9.99, 4},   {10.0, 8},   {10.5, 8},    {11.0, 8},
      {11.5, 8},  {15.0, 8},  {19.99, 8},  {20.0, 12},  {21.5, 12},  {29.9, 12},   {31.5, 16},
      {45.0, 20}, {55.0, 24}, {65.0, 28},  {75.0, 32},  {85.0, 36},  {89.99, 36},  {90.0, 40},
      {91.5, 40}, {95.0, 40}, {99.95, 40}, {100.0, 40}, {208.3, 40}, {4551.0, 40},
  };
  for (const auto& c : cases) EXPECT_EQ(BarLength(c.percent), c.cells) << c.percent;
}

TEST(UsagePercent, TextHasOneDecimalWithHalvesRoundedUp) {
  const struct {
    double percent;
    std::string text;
  } cases[] = {
      {0.0, "0.0"},     {6.944, "6.9"},     {1.25, "1.3"},       {3.75, "3.8"},    {9.93, "9.9"},
      {9.95, "10.0"},   {12.5, "12.5"},     {99.93, "99.9"},     {99.95, "100.0"}, {99.99, "100.0"},
      {100.0, "100.0"}, {208.333, "208.3"}, {4551.04, "4551.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentText(c.percent), c.text) << c.percent;
}

TEST(UsagePercent, TextOfEveryMinuteCountRoundsLikeWholeNumbers) {
  // minutes / 14.4 in tenths is 50 * minutes / 72; half up is (50 m + 36) div 72.
  for (std::uint32_t minutes = 0; minutes <= 65535; ++minutes) {
    const std::uint64_t tenths = (50 * std::uint64_t{minutes} + 36) / 72;
    const std::string expected = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    ASSERT_EQ(PercentText(UsagePercent(static_cast<std::uint16_t>(minutes))), expected) << minutes;
  }
}

}  // namespace
}  // namespace vosket
