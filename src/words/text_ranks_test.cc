#include "words/text_ranks.h"

#include <gtest/gtest.h>

#include <vector>

#include "bbsdata/user_record.h"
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

}  // namespace
}  // namespace vosket
