#include "words/user_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/files.h"
#include "platform/parallel_work.h"
#include "platform/run_error.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"
#include "support/thread_starts.h"

namespace vosket {
namespace {

UserRecord MakeUser(std::string_view name, std::uint8_t level = 10, bool deleted = false) {
  UserRecord record;
  record.SetName(name);
  record.SetSecurityLevel(level);
  record.SetDeleted(deleted);
  return record;
}

std::string FileOf(const std::vector<UserRecord>& records) {
  return testing::RecordFileBytes(records);
}

std::vector<std::string> Names(const UserTable& table) {
  std::vector<std::string> names;
  for (const UserSummary& user : table) names.push_back(user.Name.Text());
  return names;
}

UserTable BuildFrom(const testing::TempDirectory& directory, const std::string& bytes,
                    std::uint8_t level) {
  directory.WriteFile("DATA/USERS.DAT", bytes);
  RecordFile users = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
  return BuildUserTable(users, level);
}

TEST(BuildUserTable, TakesCurrentUsersBelowTheLevelFromRecordTwoOn) {
  testing::TempDirectory directory(true);
  const std::vector<UserRecord> records = {
      MakeUser("RECORD ZERO"), MakeUser("RECORD ONE"),    MakeUser("ALPHA", 249),
      MakeUser("SYSOP", 250),  MakeUser("GONE", 5, true), MakeUser("BETA", 0),
      MakeUser("TOP", 255),    MakeUser("GAMMA", 100),
  };
  const UserTable table = BuildFrom(directory, FileOf(records), 250);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));
}

TEST(BuildUserTable, LevelZeroLeavesEveryoneOut) {
  testing::TempDirectory directory(true);
  const std::vector<UserRecord> records = {MakeUser("A", 0), MakeUser("B", 0), MakeUser("C", 0)};
  EXPECT_TRUE(BuildFrom(directory, FileOf(records), 0).Empty());
}

TEST(BuildUserTable, TwoRecordsGiveAnEmptyTable) {
  testing::TempDirectory directory(true);
  const std::vector<UserRecord> records = {MakeUser("A"), MakeUser("B")};
  EXPECT_TRUE(BuildFrom(directory, FileOf(records), 255).Empty());
}

TEST(BuildUserTable, FewerThanTwoRecordsIsAReadPastTheEnd) {
  for (const std::size_t count : {0U, 1U}) {
    testing::TempDirectory directory(true);
    const std::vector<UserRecord> records(count, MakeUser("ONLY"));
    const RunError error =
        testing::ErrorOf([&] { BuildFrom(directory, FileOf(records) + "partial", 255); });
    EXPECT_EQ(error.Code, dos_error::kReadPastEnd) << count << " records";
  }
}

TEST(BuildUserTable, PartialLastRecordIsNeverRead) {
  testing::TempDirectory directory(true);
  const std::vector<UserRecord> records = {MakeUser("ZERO"), MakeUser("ONE"), MakeUser("TWO")};
  const UserRecord partial = MakeUser("PARTIAL");
  const std::string bytes =
      FileOf(records) + std::string(partial.Raw.begin(), partial.Raw.begin() + 500);
  EXPECT_EQ(Names(BuildFrom(directory, bytes, 255)), (std::vector<std::string>{"TWO"}));
}

/// Every field of every user, in the table's order.
std::vector<std::string> Fields(const UserTable& table) {
  std::vector<std::string> fields;
  for (const UserSummary& user : table) {
    fields.push_back(user.Name.Text() + "|" + user.RealName.Text() + "|" + user.Phone.Text() + "|" +
                     user.LastOnDate.Text() + "|" + user.Address.Text() + "|" +
                     user.ZipCode.Text() + "|" + user.CallingFrom.Text() + "|" + user.Sex + "|" +
                     std::to_string(user.Posts) + "|" + std::to_string(user.Calls) + "|" +
                     std::to_string(user.DownloadK) + "|" + std::to_string(user.Downloads) + "|" +
                     std::to_string(user.UploadK) + "|" + std::to_string(user.Uploads));
  }
  return fields;
}

/// A board of users over many blocks: deleted users, users at and above the
/// level left out, and a partial record at the end.
std::vector<UserRecord> ManyUsers(std::size_t count) {
  std::vector<UserRecord> records;
  for (std::size_t n = 0; n < count; ++n) {
    UserRecord record =
        MakeUser("USER " + std::to_string(n), static_cast<std::uint8_t>(n % 256), n % 7 == 3);
    record.SetRealName("Real " + std::to_string(n * 31));
    record.SetPhone(std::to_string(100 + n % 900) + "-555-0000");
    record.SetCallingFrom(n % 2 == 0 ? "Springfield" : "Shelbyville");
    record.SetSex(n % 3 == 0 ? 'F' : 'M');
    record.SetPosts(static_cast<std::uint16_t>(n * 7));
    record.SetDownloadK(-static_cast<std::int32_t>(n));
    record.SetUploads(static_cast<std::uint16_t>(n % 13));
    records.push_back(record);
  }
  return records;
}

class BuildUserTableOnThreads : public ::testing::TestWithParam<unsigned> {
 protected:
  void TearDown() override { SetWorkThreads(0); }
};

TEST_P(BuildUserTableOnThreads, SameUsersInTheSameOrderAsReadOneByOne) {
  SetWorkThreads(GetParam());
  const std::vector<UserRecord> records = ManyUsers(700);
  UserTable expected;
  for (std::size_t n = 2; n < records.size(); ++n) {
    if (records[n].SecurityLevel() < 200 && !records[n].Deleted()) AppendUser(expected, records[n]);
  }
  ASSERT_GT(expected.Size(), 400U);
  testing::TempDirectory directory(true);
  const std::string bytes = FileOf(records) + std::string(900, 'p');
  const UserTable table = BuildFrom(directory, bytes, 200);
  EXPECT_EQ(Fields(table), Fields(expected));
  // The table sorts as one loaded one user after another does.
  UserTable sorted = BuildFrom(directory, bytes, 200);
  SortByPhone(sorted);
  SortByPhone(expected);
  EXPECT_EQ(Fields(sorted), Fields(expected));
}

// The BBS may add users between the opening and the loading: a file that had
// no first user at the opening is read to its end as it is then.
TEST_P(BuildUserTableOnThreads, ReadsUsersAddedAfterTheOpening) {
  SetWorkThreads(GetParam());
  const std::vector<UserRecord> records = ManyUsers(300);
  testing::TempDirectory directory(true);
  directory.WriteFile("DATA/USERS.DAT", FileOf({records[0]}));
  RecordFile users = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
  directory.WriteFile("DATA/USERS.DAT", FileOf(records));
  const UserTable table = BuildUserTable(users, 255);
  UserTable expected;
  for (std::size_t n = 2; n < records.size(); ++n) {
    if (records[n].SecurityLevel() < 255 && !records[n].Deleted()) AppendUser(expected, records[n]);
  }
  EXPECT_EQ(Fields(table), Fields(expected));
  EXPECT_TRUE(users.Eof());
}

TEST_P(BuildUserTableOnThreads, FileCutShortAfterTheOpeningStopsTheRun) {
  SetWorkThreads(GetParam());
  const std::vector<UserRecord> records = ManyUsers(400);
  testing::TempDirectory directory(true);
  directory.WriteFile("DATA/USERS.DAT", FileOf(records));
  RecordFile users = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
  directory.WriteFile("DATA/USERS.DAT",
                      FileOf(std::vector<UserRecord>(records.begin(), records.begin() + 150)));
  const RunError error = testing::ErrorOf([&] { BuildUserTable(users, 255); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading DATA\\USERS.DAT");
}

INSTANTIATE_TEST_SUITE_P(Threads, BuildUserTableOnThreads, ::testing::Values(1U, 6U));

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

TEST(AppendUser, CopiesTheFieldsAndCutsOverlongStrings) {
  UserRecord record;
  record.SetName("NAME");
  record.SetRealName("Real");
  record.SetPhone("555-123-4567");
  record.SetLastOnDate("01/02/95");
  record.SetAddress("1 Main St");
  record.SetZipCode("12345");
  record.SetCallingFrom("Springfield");
  record.SetSex('F');
  record.SetPosts(65535);
  record.SetCalls(2);
  record.SetDownloadK(-3);
  record.SetDownloads(4);
  record.SetUploadK(5);
  record.SetUploads(6);
  UserTable table;
  AppendUser(table, record);
  record.Raw[0] = 255;  // a stored length beyond the name's 36 characters
  record.Raw[95] = 13;  // and beyond the phone's 12
  AppendUser(table, record);

  ASSERT_EQ(table.Size(), 2U);
  const UserSummary& user = table[0];
  EXPECT_EQ(user.Name, "NAME");
  EXPECT_EQ(user.RealName, "Real");
  EXPECT_EQ(user.Phone, "555-123-4567");
  EXPECT_EQ(user.LastOnDate, "01/02/95");
  EXPECT_EQ(user.Address, "1 Main St");
  EXPECT_EQ(user.ZipCode, "12345");
  EXPECT_EQ(user.CallingFrom, "Springfield");
  EXPECT_EQ(user.Sex, 'F');
  EXPECT_EQ(user.Posts, 65535);
  EXPECT_EQ(user.Calls, 2);
  EXPECT_EQ(user.DownloadK, -3);
  EXPECT_EQ(user.Downloads, 4);
  EXPECT_EQ(user.UploadK, 5);
  EXPECT_EQ(user.Uploads, 6);
  EXPECT_EQ(table[1].Name.size(), 36U);
  EXPECT_EQ(table[1].Name.View().substr(0, 4), "NAME");
  EXPECT_EQ(table[1].Phone, "555-123-4567");
}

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

UserTable TableOfNames(const std::vector<std::string>& names) {
  UserTable table;
  for (const std::string& name : names) {
    UserSummary user;
    user.Name = name;
    table.Append(user);
  }
  return table;
}

const struct {
  RankingCounter counter;
  void (*sort)(UserTable&);
} kCounterSorts[] = {
    {RankingCounter::Posts, SortByPosts},         {RankingCounter::Calls, SortByCalls},
    {RankingCounter::DownloadK, SortByDownloadK}, {RankingCounter::Downloads, SortByDownloads},
    {RankingCounter::UploadK, SortByUploadK},     {RankingCounter::Uploads, SortByUploads},
};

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
