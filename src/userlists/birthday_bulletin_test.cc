#include "userlists/birthday_bulletin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/files/files.h"
#include "platform/process/parallel_work.h"
#include "support/birthday_picture.h"
#include "support/record_bytes_text.h"
#include "support/temp_directory.h"
#include "support/user_rows.h"

namespace vosket {
namespace {

using testing::kBirthdayAnsiPicture;
using testing::kBirthdayPlainPicture;

UserRecord Born(std::string_view name, std::string_view birthDate, bool deleted = false,
                std::uint8_t level = 20) {
  UserRecord record;
  record.SetName(name);
  record.SetBirthDate(birthDate);
  record.SetDeleted(deleted);
  record.SetSecurityLevel(level);
  return record;
}

std::vector<std::string> NamesFrom(const std::vector<UserRecord>& records, const std::string& key) {
  testing::TempDirectory directory(true);
  directory.WriteFile("USERS.DAT", testing::RecordFileBytes(records));
  RecordFile users = RecordFile::Open("USERS.DAT", UserRecord::kSize);
  return BirthdayNames(users, key);
}

TEST(BirthdayKey, MonthAndDayInTwoDigits) {
  const struct {
    int month, day;
    std::string key;
  } cases[] = {{3, 7, "03/07"}, {12, 25, "12/25"}, {2, 29, "02/29"}, {10, 1, "10/01"}};
  for (const auto& c : cases) {
    EXPECT_EQ(BirthdayKey(DateTime{.Year = 2025, .Month = c.month, .Day = c.day}), c.key);
  }
}

TEST(BirthdayNames, TodaysUsersFromRecordOneInFileOrder) {
  // Record 0 is never a user; record 1 is, and the security level plays no part.
  const std::vector<UserRecord> records = {
      Born("TEMPLATE", "03/07/00"),
      Born("Sysop", "03/07/61", false, 255),
      Born("No Zeros", "3/7/70"),
      Born("Gone Fishin", "03/07/63", true),
      Born("ModMaster", "03/07/70"),
      Born("Tomorrow", "03/08/70"),
      Born("Short", "03/07"),
      Born("Leap Day", "02/29/72"),
      Born("Empty", ""),
  };
  EXPECT_EQ(NamesFrom(records, "03/07"), (std::vector<std::string>{"Sysop", "ModMaster", "Short"}));
  EXPECT_EQ(NamesFrom(records, "02/29"), (std::vector<std::string>{"Leap Day"}));
  EXPECT_EQ(NamesFrom(records, "02/28"), (std::vector<std::string>{}));
}

// Read in parts on many threads, the names still come in record order.
TEST(BirthdayNames, InRecordOrderOverManyParts) {
  std::vector<UserRecord> records;
  std::vector<std::string> expected;
  for (std::size_t n = 0; n < 600; ++n) {
    const bool today = n % 9 == 1;
    const bool deleted = n % 4 == 0;
    records.push_back(Born("User " + std::to_string(n), today ? "03/07/70" : "04/07/70", deleted));
    if (today && !deleted && n >= 1) expected.push_back("User " + std::to_string(n));
  }
  for (const unsigned threads : {1U, 8U}) {
    SetWorkThreads(threads);
    EXPECT_EQ(NamesFrom(records, "03/07"), expected) << threads;
  }
  SetWorkThreads(0);
}

TEST(BirthdayNames, OnlyRecordZeroMeansNoOne) {
  EXPECT_TRUE(NamesFrom({Born("TEMPLATE", "03/07/00")}, "03/07").empty());
  EXPECT_TRUE(NamesFrom({}, "03/07").empty());
}

// The run's pass read USERS.DAT as it was at the start; BDAY at its turn
// reads only the users added since, and lists what the whole file lists.
// The pass's names are of no use once the file is shorter than it was (the
// BBS wrote it anew) or the day has changed since (a run past midnight).
TEST(BirthdayNames, ThoseThePassReadAndThoseOfTheUsersAddedSince) {
  std::vector<UserRecord> records;
  for (std::size_t n = 0; n < 500; ++n) {
    records.push_back(
        Born("User " + std::to_string(n), n % 7 == 1 ? "03/07/70" : "03/06/70", n % 10 == 3));
  }
  const struct {
    std::size_t passed, now;
    std::string passKey;
    bool joined;
  } cases[] = {
      {300, 500, "03/07", true},
      {500, 500, "03/07", true},
      {500, 300, "03/07", false},
      {300, 500, "03/06", false},
  };
  for (const unsigned threads : {1U, 8U}) {
    SetWorkThreads(threads);
    for (const auto& c : cases) {
      const std::vector<UserRecord> now = testing::FirstOf(records, c.now);
      BirthdayScan pass(c.passKey);
      const auto turn = testing::PassThenTurn(
          pass, testing::FirstOf(records, c.passed), now,
          [&](RecordFile& users) { return BirthdayNames(users, "03/07", &pass); });
      EXPECT_EQ(turn.Given, NamesFrom(now, "03/07")) << c.passed << " " << c.now << " " << threads;
      const std::size_t read = c.joined ? c.now - c.passed : c.now - 1;
      EXPECT_EQ(turn.Read, read * UserRecord::kSize) << c.passed << " " << c.now;
    }
  }
  SetWorkThreads(0);
}

TEST(BirthdayScreen, NamesUnderThePictureInBothFiles) {
  const std::vector<std::string> names = {"ModMaster", "Captain Obvious of the Night Shift"};
  const TwinScreen screen = BirthdayScreen(names);
  const std::string lines =
      "                      ModMaster\r\n"
      "                      Captain Obvious of the Night Shift\r\n";
  EXPECT_EQ(screen.Bytes(ScreenForm::Ansi), kBirthdayAnsiPicture + lines + "\x1B[0m\r\n");
  EXPECT_EQ(screen.Bytes(ScreenForm::Plain), kBirthdayPlainPicture + lines);
}

TEST(BirthdayScreen, NoOneToday) {
  const TwinScreen screen = BirthdayScreen({});
  const std::string line = "                    No Users With a Birthday Today!\r\n";
  EXPECT_EQ(screen.Bytes(ScreenForm::Ansi), kBirthdayAnsiPicture + line + "\x1B[0m\r\n");
  EXPECT_EQ(screen.Bytes(ScreenForm::Plain), kBirthdayPlainPicture + line);
}

}  // namespace
}  // namespace vosket
