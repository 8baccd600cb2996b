#include "words/user_loader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/files/files.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "support/io_counts.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"
#include "support/user_rows.h"
#include "words/user_table.h"

namespace vosket {
namespace {

using testing::Fields;
using testing::MakeUser;
using testing::ManyUsers;
using testing::Names;

std::string FileOf(const std::vector<UserRecord>& records) {
  return testing::RecordFileBytes(records);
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

/// The numbers of the records a scan took, in order, each checked against
/// the name ManyUsers gives its record.
class NumbersScan final : public UserScan {
 public:
  explicit NumbersScan(std::size_t first) : first_(first) {}

  [[nodiscard]] std::size_t FirstRecord() const override { return first_; }
  void StartParts(std::size_t parts, std::size_t /*first*/, std::size_t /*end*/) override {
    parts_.assign(parts, {});
  }
  void Take(std::size_t part, std::size_t number, const UserRecord& user) override {
    EXPECT_EQ(user.Name(), "USER " + std::to_string(number));
    parts_[part].push_back(number);
  }
  void JoinParts() override {
    for (const std::vector<std::size_t>& part : parts_) {
      Numbers.insert(Numbers.end(), part.begin(), part.end());
    }
  }

  std::vector<std::size_t> Numbers;

 private:
  std::size_t first_;
  std::vector<std::vector<std::size_t>> parts_;
};

/// Records first to end - 1.
std::vector<std::size_t> Range(std::size_t first, std::size_t end) {
  std::vector<std::size_t> numbers;
  for (std::size_t n = first; n < end; ++n) numbers.push_back(n);
  return numbers;
}

class UserPassOnThreads : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override { SetWorkThreads(GetParam()); }
  void TearDown() override { SetWorkThreads(0); }
};

TEST_P(UserPassOnThreads, OneReadingHandsEachScanItsRecordsInOrder) {
  testing::TempDirectory directory(true);
  directory.WriteFile("DATA/USERS.DAT", FileOf(ManyUsers(700)));
  const RecordFile users = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
  NumbersScan fromZero(0);
  NumbersScan fromTwo(2);
  NumbersScan pastTheEnd(900);
  UserScan* const scans[] = {&fromZero, &fromTwo, &pastTheEnd};
  const testing::IoCounts reads;
  ScanUsers(users, 1, 700, scans);
  EXPECT_EQ(fromZero.Numbers, Range(1, 700)) << "the reading starts at record 1";
  EXPECT_EQ(fromTwo.Numbers, Range(2, 700));
  EXPECT_TRUE(pastTheEnd.Numbers.empty());
  for (const UserScan* scan : scans) EXPECT_EQ(scan->End(), 700U);
  EXPECT_EQ(reads.BytesRead("USERS.DAT"), 699U * UserRecord::kSize) << "each record read once";
}

// At a word's turn the word reads only what the BBS added after the pass;
// a file shorter than the pass found it is read whole by the word itself.
TEST_P(UserPassOnThreads, AWordReadsTheUsersAddedSinceThePass) {
  const std::vector<UserRecord> records = ManyUsers(400);
  const struct {
    std::size_t passed, now;
    bool joined;
    std::vector<std::size_t> added;
  } cases[] = {
      {300, 400, true, Range(300, 400)},
      {400, 400, true, {}},
      {2, 400, true, Range(2, 400)},
      {400, 300, false, {}},
  };
  for (const auto& c : cases) {
    testing::TempDirectory directory(true);
    const auto first = records.begin();
    directory.WriteFile("DATA/USERS.DAT",
                        FileOf({first, first + static_cast<std::ptrdiff_t>(c.passed)}));
    NumbersScan passed(1);
    {
      RecordFile atTheStart = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
      ScanUsers(atTheStart, 1, atTheStart.RecordCount(), passed);
    }
    directory.WriteFile("DATA/USERS.DAT",
                        FileOf({first, first + static_cast<std::ptrdiff_t>(c.now)}));
    const RecordFile atItsTurn = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
    NumbersScan own(1);
    EXPECT_EQ(ReadUsersAdded(atItsTurn, &passed, own), c.joined) << c.passed << " " << c.now;
    EXPECT_EQ(own.Numbers, c.added) << c.passed << " " << c.now;
    NumbersScan alone(1);
    EXPECT_FALSE(ReadUsersAdded(atItsTurn, nullptr, alone)) << "no pass";
    EXPECT_TRUE(alone.Numbers.empty());
  }
}

TEST_P(UserPassOnThreads, LoadsTheTableAndGathersForTheWordsInOneReading) {
  const std::vector<UserRecord> records = ManyUsers(700);
  testing::TempDirectory directory(true);
  directory.WriteFile("DATA/USERS.DAT", FileOf(records));
  UserTable expected = BuildFrom(directory, FileOf(records), 200);
  const struct {
    bool table;
    std::size_t scanFrom;  // 0 for none
    std::size_t readFrom;
  } cases[] = {{true, 0, 1}, {true, 5, 1}, {false, 5, 1}, {true, 1, 1}};
  for (const auto& c : cases) {
    RecordFile users = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
    UserPass pass;
    if (c.scanFrom != 0) {
      pass.Add(std::make_unique<NumbersScan>(c.scanFrom));
      // A second word of the same kind is served by the first one's scan.
      pass.Add(std::make_unique<NumbersScan>(600));
    }
    const testing::IoCounts reads;
    const UserTable table = pass.Load(users, c.table, 200);
    EXPECT_EQ(reads.BytesRead("USERS.DAT"), (700 - c.readFrom) * UserRecord::kSize)
        << c.table << c.scanFrom;
    EXPECT_EQ(Fields(table), c.table ? Fields(expected) : std::vector<std::string>{});
    const auto* scan = pass.Find<NumbersScan>();
    ASSERT_EQ(scan != nullptr, c.scanFrom != 0);
    if (scan != nullptr) {
      EXPECT_EQ(scan->Numbers, Range(c.scanFrom, 700));
    }
  }
  // The scans of a pass from record 0 on.
  RecordFile users = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
  UserPass pass;
  pass.Add(std::make_unique<NumbersScan>(0));
  const testing::IoCounts reads;
  EXPECT_EQ(Fields(pass.Load(users, true, 200)), Fields(expected));
  EXPECT_EQ(reads.BytesRead("USERS.DAT"), 700U * UserRecord::kSize);
  EXPECT_EQ(pass.Find<NumbersScan>()->Numbers, Range(0, 700));
}

TEST_P(UserPassOnThreads, WithNothingToGatherReadsNoUser) {
  testing::TempDirectory directory(true);
  directory.WriteFile("DATA/USERS.DAT", FileOf(ManyUsers(300)));
  RecordFile users = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
  UserPass pass;
  const testing::IoCounts reads;
  EXPECT_TRUE(pass.Load(users, false, 255).Empty());
  EXPECT_EQ(reads.BytesRead("USERS.DAT"), 0U);
  EXPECT_EQ(pass.Find<NumbersScan>(), nullptr);
}

// A file cut short after the opening: the table's loading stops the run as
// it always has, and without the table no error is met yet, the words
// meeting theirs at their turns, reading the file themselves.
TEST_P(UserPassOnThreads, AnErrorIsMetWhereTheRunMetItBefore) {
  const std::vector<UserRecord> records = ManyUsers(400);
  for (const bool table : {true, false}) {
    testing::TempDirectory directory(true);
    directory.WriteFile("DATA/USERS.DAT", FileOf(records));
    RecordFile users = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
    directory.WriteFile("DATA/USERS.DAT",
                        FileOf(std::vector<UserRecord>(records.begin(), records.begin() + 150)));
    UserPass pass;
    pass.Add(std::make_unique<NumbersScan>(0));
    if (table) {
      const RunError error = testing::ErrorOf([&] { pass.Load(users, true, 255); });
      EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
      EXPECT_EQ(error.Place, "reading DATA\\USERS.DAT");
    } else {
      EXPECT_TRUE(pass.Load(users, false, 255).Empty());
    }
    EXPECT_EQ(pass.Find<NumbersScan>(), nullptr) << table;
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, UserPassOnThreads, ::testing::Values(1U, 6U));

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

}  // namespace
}  // namespace vosket
