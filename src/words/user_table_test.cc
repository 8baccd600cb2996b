#include "words/user_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/user_rows.h"

namespace vosket {
namespace {

using testing::kCounterSorts;
using testing::Names;
using testing::TableOfNames;

void SetCounter(UserSummary& user, RankingCounter counter, std::int32_t value) {
  const auto small = static_cast<std::uint16_t>(value);
  switch (counter) {
    case RankingCounter::Posts:
      user.Posts = small;
      break;
    case RankingCounter::Calls:
      user.Calls = small;
      break;
    case RankingCounter::DownloadK:
      user.DownloadK = value;
      break;
    case RankingCounter::Downloads:
      user.Downloads = small;
      break;
    case RankingCounter::UploadK:
      user.UploadK = value;
      break;
    case RankingCounter::Uploads:
      user.Uploads = small;
      break;
  }
}

TEST(CounterSorts, LargestFirstAndTiesKeepTheirOrder) {
  const std::int32_t values[] = {3, 5, 3, 0, 65535, 5};
  for (const auto& c : kCounterSorts) {
    UserTable table = TableOfNames({"A", "B", "C", "D", "E", "F"});
    for (std::size_t i = 0; i < table.Size(); ++i) {
      // Every other counter runs the opposite way, so only the right one gives this order.
      for (const auto& other : kCounterSorts) {
        SetCounter(table[i], other.counter, static_cast<std::int32_t>(i));
      }
      SetCounter(table[i], c.counter, values[i]);
    }
    c.sort(table);
    EXPECT_EQ(Names(table), (std::vector<std::string>{"E", "B", "F", "A", "C", "D"}))
        << static_cast<int>(c.counter);
  }
}

TEST(CounterSorts, NegativeKilobytesRankBelowZero) {
  for (const RankingCounter counter : {RankingCounter::DownloadK, RankingCounter::UploadK}) {
    UserTable table = TableOfNames({"NEGATIVE", "ZERO", "SOME"});
    SetCounter(table[0], counter, -2147483647 - 1);
    SetCounter(table[1], counter, 0);
    SetCounter(table[2], counter, 10);
    if (counter == RankingCounter::DownloadK) {
      SortByDownloadK(table);
    } else {
      SortByUploadK(table);
    }
    EXPECT_EQ(Names(table), (std::vector<std::string>{"SOME", "ZERO", "NEGATIVE"}));
  }
}

TEST(CounterSorts, EqualCountsKeepTheOrderOfTheWordBefore) {
  // C then M: equal message counts stand in order of calls.
  UserTable table = TableOfNames({"FEW CALLS", "MANY CALLS", "MORE POSTS", "SOME CALLS"});
  const std::uint16_t calls[] = {1, 9, 0, 5};
  const std::uint16_t posts[] = {4, 4, 8, 4};
  for (std::size_t i = 0; i < 4; ++i) {
    table[i].Calls = calls[i];
    table[i].Posts = posts[i];
  }
  SortByCalls(table);
  SortByPosts(table);
  EXPECT_EQ(Names(table),
            (std::vector<std::string>{"MORE POSTS", "MANY CALLS", "SOME CALLS", "FEW CALLS"}));
}

TEST(TextSorts, NamesAscendInCp437ByteOrder) {
  UserTable table = TableOfNames({"adam", "ZED", "\x80mile", "", "AB", "ABC", "A B", "ZED"});
  table[1].Phone = "first ZED";
  table[7].Phone = "second ZED";
  SortByName(table);
  EXPECT_EQ(Names(table),
            (std::vector<std::string>{"", "A B", "AB", "ABC", "ZED", "ZED", "adam", "\x80mile"}));
  EXPECT_EQ(table[4].Phone, "first ZED");
  EXPECT_EQ(table[5].Phone, "second ZED");
}

TEST(TextSorts, RealNamesAscend) {
  UserTable table = TableOfNames({"1", "2", "3"});
  table[0].RealName = "smith";
  table[1].RealName = "Smith";
  table[2].RealName = "";
  SortByRealName(table);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"3", "2", "1"}));
}

TEST(TextSorts, PhonesDescendWithTheEmptyPhoneLast) {
  UserTable table = TableOfNames({"EMPTY", "TWO", "NINE", "NINE TOO", "TWO LONGER"});
  table[0].Phone = "";
  table[1].Phone = "212-555-000";
  table[2].Phone = "919-555-0000";
  table[3].Phone = "919-555-0000";
  table[4].Phone = "212-555-0000";
  SortByPhone(table);
  EXPECT_EQ(Names(table),
            (std::vector<std::string>{"NINE", "NINE TOO", "TWO LONGER", "TWO", "EMPTY"}));
}

// The sorts against the plain definition, on a table made to hit the hard
// cases: texts alike in their first 32 bytes and longer, texts that are the
// beginning of others, texts alike with no other, NUL and 0xFF bytes, counters at both ends of
// their ranges, many ties, and one sort after another.
TEST(Sorts, AgreeWithAPlainStableSortOfTheSameTable) {
  const std::string pieces[] = {"",
                                "A",
                                "a",
                                std::string(1, '\0'),
                                "\xFF",
                                "SAME BEGINNING FOR THIRTY-TWO BY",
                                "SAME BEGINNING FOR THIRTY-TWO BYT",
                                "SAME BEGINNING FOR THIRTY-TWO BYTES, THEN MORE"};
  const std::int32_t counters[] = {0, 1, 65535, -1, 2147483647, -2147483647 - 1, 300};
  std::vector<UserSummary> users;
  std::uint32_t mix = 7;
  for (std::size_t i = 0; i < 3000; ++i) {
    mix = mix * 1103515245U + 12345U;
    UserSummary user;
    // Some texts of their own too, short and long, alike in no eight bytes.
    user.Name = i % 5 == 0 ? std::to_string(mix % 100000) + pieces[mix % 8]
                           : pieces[mix % 8] + pieces[(mix >> 4) % 8];
    user.RealName = pieces[(mix >> 8) % 8] + std::to_string(i % 3);
    user.Phone = pieces[(mix >> 12) % 8] + (i % 3 == 0 ? std::to_string(mix % 97) : "");
    user.Posts = static_cast<std::uint16_t>(counters[(mix >> 16) % 7]);
    user.DownloadK = counters[(mix >> 20) % 7];
    user.Uploads = static_cast<std::uint16_t>(i);
    users.push_back(user);
  }
  UserTable table;
  for (const UserSummary& user : users) table.Append(user);

  const auto before = [](std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  const struct {
    void (*sort)(UserTable&);
    bool (*reference)(const UserSummary&, const UserSummary&);
  } steps[] = {
      {SortByUploads,
       [](const UserSummary& a, const UserSummary& b) { return a.Uploads > b.Uploads; }},
      {SortByPosts, [](const UserSummary& a, const UserSummary& b) { return a.Posts > b.Posts; }},
      {SortByName, nullptr},
      {SortByDownloadK,
       [](const UserSummary& a, const UserSummary& b) { return a.DownloadK > b.DownloadK; }},
      {SortByPhone, nullptr},
      {SortByRealName, nullptr},
  };
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    steps[step].sort(table);
    if (steps[step].reference != nullptr) {
      std::stable_sort(users.begin(), users.end(), steps[step].reference);
    } else if (steps[step].sort == SortByName) {
      std::stable_sort(users.begin(), users.end(), [&](const UserSummary& a, const UserSummary& b) {
        return before(a.Name, b.Name);
      });
    } else if (steps[step].sort == SortByPhone) {
      std::stable_sort(users.begin(), users.end(), [&](const UserSummary& a, const UserSummary& b) {
        return before(b.Phone, a.Phone);
      });
    } else {
      std::stable_sort(users.begin(), users.end(), [&](const UserSummary& a, const UserSummary& b) {
        return before(a.RealName, b.RealName);
      });
    }
    ASSERT_EQ(table.Size(), users.size());
    for (std::size_t place = 0; place < users.size(); ++place) {
      // Uploads numbers every user once, so it tells the users apart.
      ASSERT_EQ(table[place].Uploads, users[place].Uploads)
          << "step " << step << " place " << place;
    }
  }
}

TEST(Sorts, EmptyAndSingleTablesStayAsTheyAre) {
  UserTable empty;
  SortByPosts(empty);
  SortByName(empty);
  EXPECT_TRUE(empty.Empty());
  UserTable one = TableOfNames({"ONLY"});
  SortByPhone(one);
  SortByUploadK(one);
  EXPECT_EQ(Names(one), (std::vector<std::string>{"ONLY"}));
}

TEST(UserOrders, ForEachHandsOnTheUsersOfTheOrderAsARangeForDoes) {
  // The users are copied a block of 32 at a time: tables around a block's
  // end, in an order that is not the one they were loaded in.
  for (const std::size_t count : {0U, 1U, 31U, 32U, 33U, 64U, 65U, 100U}) {
    SCOPED_TRACE(count);
    UserTable table;
    for (std::size_t n = 0; n < count; ++n) {
      UserSummary user;
      user.Name = "USER " + std::to_string(n);
      user.Posts = static_cast<std::uint16_t>(n % 7);
      table.Append(user);
    }
    SortByPosts(table);
    const UserOrder order = table.Order();
    std::vector<std::string> walked;
    for (const UserSummary& user : order) walked.push_back(user.Name.Text());
    std::vector<std::string> handed;
    order.ForEach([&handed](const UserSummary& user) { handed.push_back(user.Name.Text()); });
    EXPECT_EQ(handed, walked);
    EXPECT_EQ(handed.size(), count);
  }
}

}  // namespace
}  // namespace vosket
