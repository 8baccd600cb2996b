#include "platform/directory_listing.h"

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace vosket {
namespace {

TEST(TrimDosName, DropsPaddingBeforeTheDotAndAtTheEnd) {
  const struct {
    const char* name;
    const char* trimmed;
  } cases[] = {
      {"ABC     .ZIP", "ABC.ZIP"},
      {"ABC.ZIP  ", "ABC.ZIP"},
      {"MY FILE.TXT", "MY FILE.TXT"},
      {"A B .C D ", "A B.C D"},
      {"   ", ""},
      {" LEAD", " LEAD"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimDosName(c.name), c.trimmed) << c.name;
}

TEST(MatchingSpelling, ExactThenUpperCaseThenTheFirstInOrder) {
  DirectoryListing listing;
  listing.SpellingsByUpperName["FILE.TXT"] = {"FILE.TXT", "File.txt", "file.txt"};
  listing.SpellingsByUpperName["ABC"] = {"Abc", "aBC"};
  const struct {
    const char* name;
    const char* spelling;
  } cases[] = {
      {"file.txt", "file.txt"}, {"fILE.tXT", "FILE.TXT"}, {"Abc", "Abc"},
      {"ABC", "Abc"},           {"abc", "Abc"},           {"none", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchingSpelling(listing, c.name), c.spelling) << c.name;
}

TEST(ListDirectory, NamesSortedAndKeyedByTheirUpperCase) {
  testing::TempDirectory dir(true);
  dir.WriteFile("D/b.txt", "");
  dir.WriteFile("D/B.TXT", "");
  dir.WriteFile("D/.hidden", "");
  dir.WriteFile("D/a\x84", "");
  const auto listing = ListDirectory("D");
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(listing->Names, (std::vector<std::string>{".hidden", "B.TXT", "a\x84", "b.txt"}));
  EXPECT_EQ(listing->SpellingsByUpperName.at("B.TXT"),
            (std::vector<std::string>{"B.TXT", "b.txt"}));
  EXPECT_EQ(listing->SpellingsByUpperName.count("A\x84"), 1U);
  EXPECT_EQ(ListDirectory("D/b.txt"), nullptr);
  EXPECT_EQ(ListDirectory("MISSING"), nullptr);
}

}  // namespace
}  // namespace vosket
