#include "words/text_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/process/parallel_work.h"
#include "support/thread_starts.h"
#include "support/user_rows.h"
#include "words/user_loader.h"
#include "words/user_table.h"

namespace vosket {
namespace {

using testing::Fields;
using testing::ManyUsers;

// The texts ranked on a thread of their own beside the counter sorts, or,
// where that thread cannot start, by the first text sort itself.
TEST(RankTextsAhead, TheTextSortsAreThoseOfATableRankedByItsFirstTextSort) {
  const std::vector<UserRecord> records = ManyUsers(900);
  UserTable expected;
  for (const UserRecord& record : records) AppendUser(expected, record);
  SortByPosts(expected);
  SortByName(expected);
  SortByDownloadK(expected);
  SortByPhone(expected);
  for (const bool starts : {true, false}) {
    const testing::RefusedThreadStarts seam([starts](std::size_t /*start*/) { return !starts; });
    UserTable table;
    for (const UserRecord& record : records) AppendUser(table, record);
    table.RankTextsAhead();
    SortByPosts(table);
    SortByName(table);
    SortByDownloadK(table);
    SortByPhone(table);
    EXPECT_GE(seam.Starts(), 1U);
    EXPECT_EQ(Fields(table), Fields(expected)) << (starts ? "ranked ahead" : "no thread");
  }
}

// Each text's rank is the number of different texts below it in CP437
// order, on one thread and on many: texts around the two first bytes by
// which the rows are first put apart (none, one, NUL and 0xFF bytes), texts
// that begin others, and many alike.
TEST(RankTexts, AreTheNumberOfDifferentTextsBelowEachOnOneThreadAndOnMany) {
  const std::string pieces[] = {"",
                                std::string(1, '\0'),
                                std::string(2, '\0'),
                                std::string("\0\xFF", 2),
                                "\xFF",
                                "\xFF\xFF",
                                "A",
                                "AB",
                                "ABCDEFGHIJ",
                                "ABCDEFGHIJKLMNOPQRS"};
  std::vector<UserSummary> rows;
  std::uint32_t mix = 11;
  for (std::size_t i = 0; i < 5000; ++i) {
    mix = mix * 1103515245U + 12345U;
    UserSummary user;
    user.Name = pieces[mix % 10] + pieces[(mix >> 8) % 10];
    rows.push_back(user);
  }
  std::vector<std::string> different;
  different.reserve(rows.size());
  for (const UserSummary& user : rows) different.push_back(user.Name.Text());
  const auto below = [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  std::sort(different.begin(), different.end(), below);
  different.erase(std::unique(different.begin(), different.end()), different.end());
  std::vector<std::uint32_t> expected;
  expected.reserve(rows.size());
  for (const UserSummary& user : rows) {
    expected.push_back(static_cast<std::uint32_t>(
        std::lower_bound(different.begin(), different.end(), user.Name.Text(), below) -
        different.begin()));
  }
  for (const unsigned threads : {1U, 8U}) {
    SetWorkThreads(threads);
    EXPECT_EQ(RankTexts(rows, UserText::Name), expected) << threads << " threads";
  }
  SetWorkThreads(0);
  EXPECT_TRUE(RankTexts({}, UserText::Name).empty());
}

}  // namespace
}  // namespace vosket
