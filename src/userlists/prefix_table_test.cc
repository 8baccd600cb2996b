#include "userlists/prefix_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"
#include "support/user_rows.h"

namespace vosket {
namespace {

PrefixTable Read(std::string bytes) {
  TextReader file(std::move(bytes));
  return ReadPrefixTable(file);
}

std::vector<std::string> Texts(const PrefixTable& table) {
  std::vector<std::string> texts;
  for (const PrefixTable::Line& line : table.Lines) texts.push_back(line.Text);
  return texts;
}

TEST(ReadPrefixTable, KeepsEveryLineInFileOrder) {
  const PrefixTable table = Read("555\r\n556 \r\n\r\n*North\r\n*\r\n217\n*South");
  EXPECT_EQ(Texts(table),
            (std::vector<std::string>{"555", "556 ", "", "*North", "*", "217", "*South"}));
  EXPECT_EQ(table.PrefixLines(), 4U);
  EXPECT_EQ(table.TotalLines(), 3U);
  EXPECT_EQ(table.IgnoredLines, 0U);
}

TEST(ReadPrefixTable, HoldsFiftyLinesAndCountsTheRest) {
  std::string bytes;
  for (int line = 1; line <= 53; ++line) bytes += std::to_string(100 + line) + "\r\n";
  const PrefixTable table = Read(bytes);
  ASSERT_EQ(table.Lines.size(), 50U);
  EXPECT_EQ(table.Lines.back().Text, "150");
  EXPECT_EQ(table.IgnoredLines, 3U);

  // Each line is three digits and CR LF.
  EXPECT_EQ(Read(bytes.substr(0, std::size_t{50} * 5)).IgnoredLines, 0U);
  EXPECT_TRUE(Read("").Lines.empty());
}

UserRecord WithPhone(std::string_view phone, bool deleted = false) {
  UserRecord record;
  record.SetPhone(phone);
  record.SetDeleted(deleted);
  return record;
}

TEST(UserPrefix, RawBytesAtOneHundredWhateverTheLength) {
  EXPECT_EQ(UserPrefix(WithPhone("217-555-0101")), "555");
  // A number stored shorter keeps whatever the bytes at 100 to 102 hold.
  UserRecord shortened = WithPhone("217-556-0100");
  shortened.SetPhone("217");
  EXPECT_EQ(UserPrefix(shortened), "556");
  EXPECT_EQ(UserPrefix(WithPhone("")), std::string(3, '\0'));
}

TEST(CountPrefixes, CountsCurrentUsersOnEveryMatchingLine) {
  testing::TempDirectory directory(true);
  // Records 0 and 1 and the deleted user count nowhere, not even in Users.
  const std::vector<UserRecord> records = {
      WithPhone("217-555-0000"), WithPhone("217-555-0001"),   WithPhone("217-555-0101"),
      WithPhone("217-555-0199"), WithPhone("217-556-0100"),   WithPhone("217-555-0102", true),
      WithPhone("217-557"),      WithPhone("(217) 555-0100"),
  };
  directory.WriteFile("USERS.DAT", testing::RecordFileBytes(records));
  RecordFile users = RecordFile::Open("USERS.DAT", UserRecord::kSize);
  PrefixTable table = Read("555\r\n556 \r\n556\r\n*North\r\n555\r\n557\r\n\r\n*555\r\n");
  CountPrefixes(table, users);
  EXPECT_EQ(table.Users, 5);
  std::vector<std::int64_t> counts;
  for (const PrefixTable::Line& line : table.Lines) counts.push_back(line.PrefixCount);
  EXPECT_EQ(counts, (std::vector<std::int64_t>{2, 0, 1, 0, 2, 1, 0, 0}));
}

TEST(CountPrefixes, SummedOverManyParts) {
  std::vector<UserRecord> records;
  std::int64_t counted = 0;
  std::vector<std::int64_t> expected(4, 0);
  const std::vector<std::string> prefixes = {"555", "556", "557"};
  for (std::size_t n = 0; n < 600; ++n) {
    const std::size_t prefix = n % 5 < 3 ? n % 5 : 0;
    const bool deleted = n % 11 == 4;
    records.push_back(WithPhone("217-" + prefixes[prefix] + "-0000", deleted));
    if (n < 2 || deleted) continue;
    ++counted;
    // The lines: 555, 556, *Total, 555 again.
    if (prefix == 0) {
      ++expected[0];
      ++expected[3];
    }
    if (prefix == 1) ++expected[1];
  }
  testing::TempDirectory directory(true);
  directory.WriteFile("USERS.DAT", testing::RecordFileBytes(records));
  RecordFile users = RecordFile::Open("USERS.DAT", UserRecord::kSize);
  for (const unsigned threads : {1U, 8U}) {
    SetWorkThreads(threads);
    PrefixTable table = Read("555\r\n556\r\n*Total\r\n555\r\n");
    CountPrefixes(table, users);
    EXPECT_EQ(table.Users, counted) << threads;
    std::vector<std::int64_t> counts;
    for (const PrefixTable::Line& line : table.Lines) counts.push_back(line.PrefixCount);
    EXPECT_EQ(counts, expected) << threads;
  }
  SetWorkThreads(0);
}

TEST(CountPrefixes, FileWithoutRecordOneStopsTheRun) {
  testing::TempDirectory directory(true);
  directory.WriteFile("USERS.DAT", testing::RecordFileBytes(std::vector<UserRecord>(1)));
  RecordFile users = RecordFile::Open("USERS.DAT", UserRecord::kSize);
  PrefixTable table = Read("555\r\n");
  EXPECT_EQ(testing::ErrorOf([&] { CountPrefixes(table, users); }).Code, dos_error::kReadPastEnd);
}

// NUMS at its turn counts the prefixes the run's pass read and those of the
// users added since against NUMS.CFG as it is then; of a file shorter than
// the pass found it, everyone anew.
TEST(CountPrefixes, ThoseThePassReadAndThoseOfTheUsersAddedSince) {
  std::vector<UserRecord> records;
  const std::vector<std::string> prefixes = {"555", "556", "557", "55"};
  for (std::size_t n = 0; n < 500; ++n) {
    records.push_back(WithPhone("217-" + prefixes[n % 4] + "-0000", n % 11 == 4));
  }
  const std::string cfg = "555\r\n556\r\n*Total\r\n555\r\n55\r\n";
  const auto counts = [](const PrefixTable& table) {
    std::vector<std::int64_t> lines{table.Users};
    for (const PrefixTable::Line& line : table.Lines) lines.push_back(line.PrefixCount);
    return lines;
  };
  const struct {
    std::size_t passed, now;
    bool joined;
  } cases[] = {{300, 500, true}, {500, 500, true}, {2, 500, true}, {500, 300, false}};
  for (const unsigned threads : {1U, 8U}) {
    SetWorkThreads(threads);
    for (const auto& c : cases) {
      const std::vector<UserRecord> now = testing::FirstOf(records, c.now);
      PrefixScan pass;
      const auto turn = testing::PassThenTurn(pass, testing::FirstOf(records, c.passed), now,
                                              [&](RecordFile& users) {
                                                PrefixTable table = Read(cfg);
                                                CountPrefixes(table, users, &pass);
                                                return counts(table);
                                              });
      testing::TempDirectory directory(true);
      directory.WriteFile("USERS.DAT", testing::RecordFileBytes(now));
      RecordFile users = RecordFile::Open("USERS.DAT", UserRecord::kSize);
      PrefixTable whole = Read(cfg);
      CountPrefixes(whole, users);
      EXPECT_EQ(turn.Given, counts(whole)) << c.passed << " " << c.now << " " << threads;
      if (c.joined) {
        EXPECT_EQ(turn.Read, (c.now - c.passed) * UserRecord::kSize) << c.passed;
      }
    }
  }
  SetWorkThreads(0);
}

}  // namespace
}  // namespace vosket
