#include "text/upper_case.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

TEST(UpperCase, TouchesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("users.dat Zz09-_`{@["), "USERS.DAT ZZ09-_`{@[");
  EXPECT_EQ(UpperCase("\x81\x84\xA4\xE1"), "\x81\x84\xA4\xE1");  // accented CP437 letters
  EXPECT_EQ(UpperCase(std::string("a\0b", 3)), std::string("A\0B", 3));
  EXPECT_EQ(UpperCase(""), "");
}

}  // namespace
}  // namespace vosket
