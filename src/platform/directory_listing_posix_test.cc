#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/directory_listing.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

// Two names that differ only in case, and a name that is not UTF-8, stand side by side on
// a POSIX file system.
TEST(ListDirectory, NamesSortedAndKeyedByTheirUpperCase) {
  testing::TempDirectory dir(true);
  dir.WriteFile("D/b.txt", "");
  dir.WriteFile("D/B.TXT", "");
  dir.WriteFile("D/.hidden", "");
  dir.WriteFile("D/a\x84", "");
  const auto listing = ListDirectory("D");
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(listing->Names, (std::set<std::string>{".hidden", "B.TXT", "a\x84", "b.txt"}));
  EXPECT_EQ(listing->SpellingsByUpperName.at("B.TXT"),
            (std::vector<std::string>{"B.TXT", "b.txt"}));
  EXPECT_EQ(listing->SpellingsByUpperName.count("A\x84"), 1U);
  EXPECT_EQ(ListDirectory("D/b.txt"), nullptr);
  EXPECT_EQ(ListDirectory("MISSING"), nullptr);
}

}  // namespace
}  // namespace vosket
