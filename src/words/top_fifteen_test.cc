#include "words/top_fifteen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/user_rows.h"
#include "words/user_table.h"

namespace vosket {
namespace {

using testing::kCounterSorts;
using testing::TableOfNames;

TEST(CopyTopFifteen, FillsFifteenRowsFromTwentyUsers) {
  UserTable table;
  for (int i = 0; i < 20; ++i) {
    UserSummary user;
    user.Name = "USER " + std::to_string(i);
    user.Calls = static_cast<std::uint16_t>(100 - i);
    user.Posts = 7;
    table.Append(user);
  }
  TopFifteenTable top;
  CopyTopFifteen(table, RankingCounter::Calls, top);
  for (std::size_t row = 0; row < TopFifteenTable::kRows; ++row) {
    EXPECT_EQ(top.TopNames[row], "USER " + std::to_string(row));
    EXPECT_EQ(top.TopCalls[row], 100 - static_cast<std::int64_t>(row));
    EXPECT_EQ(top.TopPosts[row], 0) << "another counter's array was filled";
  }
  EXPECT_EQ(&top.ValuesOf(RankingCounter::Calls), &top.TopCalls);
}

TEST(CopyTopFifteen, ShortTableLeavesTheLaterRowsAsTheyWere) {
  TopFifteenTable top;
  for (std::size_t row = 0; row < TopFifteenTable::kRows; ++row) {
    top.TopNames[row] = "EARLIER " + std::to_string(row);
    top.TopDownloadK[row] = 1000 + static_cast<std::int64_t>(row);
  }
  UserTable table = TableOfNames({"ONE", "TWO", "THREE"});
  table[0].DownloadK = -5;
  CopyTopFifteen(table, RankingCounter::DownloadK, top);
  EXPECT_EQ(top.TopNames[0], "ONE");
  EXPECT_EQ(top.TopNames[2], "THREE");
  EXPECT_EQ(top.TopDownloadK[0], -5);
  EXPECT_EQ(top.TopDownloadK[1], 0);
  for (std::size_t row = 3; row < TopFifteenTable::kRows; ++row) {
    EXPECT_EQ(top.TopNames[row], "EARLIER " + std::to_string(row));
    EXPECT_EQ(top.TopDownloadK[row], 1000 + static_cast<std::int64_t>(row));
  }
  CopyTopFifteen(UserTable{}, RankingCounter::DownloadK, top);
  EXPECT_EQ(top.TopNames[0], "ONE");
}

TEST(CopyTopFifteen, UnfilledRowsHoldAnEmptyNameAndZero) {
  const TopFifteenTable top;
  for (const auto& c : kCounterSorts) {
    for (std::size_t row = 0; row < TopFifteenTable::kRows; ++row) {
      EXPECT_EQ(top.TopNames[row], "");
      EXPECT_EQ(top.ValuesOf(c.counter)[row], 0);
    }
  }
}

}  // namespace
}  // namespace vosket
