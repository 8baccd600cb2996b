/*
 * Checks that text is cut to the capacity and that a shorter value fully replaces a longer one.
 */
#include "words/short_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vosket {
namespace {

TEST(ShortText, HoldsAtMostItsCapacity) {
  const struct {
    // A std::string with a given length keeps both bytes of "\0\xFF"; a const char* would end at
    // the zero.
    std::string given;
    std::string held;
  } cases[] = {
      {"", ""},
      {"555-123-4567", "555-123-4567"},
      {"555-123-45678", "555-123-4567"},
      {std::string(300, 'x'), std::string(12, 'x')},
      {std::string("\0\xFF", 2), std::string("\0\xFF", 2)},
  };
  // 300 doesn't fit the one-byte length, so the cut to 12 has to come before the narrowing.
  for (const auto& c : cases) {
    ShortText<12> text;
    text = c.given;
    EXPECT_EQ(text.Text(), c.held) << c.given;
    EXPECT_EQ(text.size(), c.held.size());
    EXPECT_EQ(text.empty(), c.held.empty());
  }
}

TEST(ShortText, ShorterTextLeavesNothingOfTheLongerBehind) {
  ShortText<36> name = std::string_view("CAPTAIN OBVIOUS");
  // Only three characters are copied, so "TAIN OBVIOUS" stays in the array and the length alone
  // hides it.
  name = "ZED";
  EXPECT_EQ(name, "ZED");
  EXPECT_FALSE(name == "ZEDTAIN OBVIOUS");
  EXPECT_EQ(std::string_view(name), "ZED");
}

}  // namespace
}  // namespace vosket
