/*
 * Checks the DOS name trimming and the choice of a host spelling with tables of names. The listing
 * is filled in by hand, so no directory is read.
 */
#include "platform/files/directory_listing.h"

#include <gtest/gtest.h>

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
  // No spelling here is all capitals, so "ABC" and "abc", which match neither entry exactly, both
  // get the first one, "Abc".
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

}  // namespace
}  // namespace vosket
