/*
 * Checks the range of RandomBelow and its small bounds.
 */
#include "platform/process/random.h"

#include <gtest/gtest.h>

#include <set>

namespace vosket {
namespace {

TEST(Random, StaysBelowTheBoundAndReachesEveryValue) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = RandomBelow(24);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 24);
    seen.insert(value);
  }
  // Missing any of 24 equally likely values in 2000 draws has a chance below 1e-30.
  EXPECT_EQ(seen.size(), 24U);
  EXPECT_EQ(RandomBelow(1), 0);
  EXPECT_EQ(RandomBelow(0), 0);
}

}  // namespace
}  // namespace vosket
