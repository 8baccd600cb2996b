#include "mailer/last_call_update.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "mailer/last_call_record.h"
#include "mailer/last_on_record.h"
#include "platform/files/files.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"
#include "support/user_rows.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::RawBytes;
using testing::RecordFileBytes;
using testing::ScopedEnvironment;
using testing::TempDirectory;

TEST(LastCallUpdate, LogonTimeIsReadByCharacterPositions) {
  const struct {
    const char* logonTime;
    int hour;
    int minute;
  } cases[] = {
      {"07:25p", 19, 25},
      {"07:25a", 7, 25},
      {"11:59p", 23, 59},
      {" 7:25p", 19, 25},  // leading spaces are allowed
      {"07:25", 7, 25},
      {"07:25P", 7, 25},  // only a lower-case p is afternoon
      // The hour's characters (7 and the colon) and the minute's (5 and p)
      // are no numbers, and nothing is left for the suffix.
      {"7:25p", 0, 0},
      // The seventh character joins both numbers, and "pm" is not "p".
      {"07:25pm", 0, 0},
      {"07:25p1", 71, 251},
      {"ab:cdp", 12, 0},
      {"", 0, 0},
      // The 12 o'clock hour as a person reads it.
      {"12:05p", 12, 5},
      {"12:05a", 0, 5},
      {"12:05", 12, 5},
  };
  for (const auto& c : cases) {
    const ClockTime time = ReadLogonTime(c.logonTime);
    EXPECT_EQ(time.Hour, c.hour) << c.logonTime;
    EXPECT_EQ(time.Minute, c.minute) << c.logonTime;
  }
}

TEST(LastCallUpdate, PhoneIsSplitByCharacterPositions) {
  const struct {
    const char* phone;
    std::uint16_t area, exchange, line;
  } cases[] = {
      {"212-555-0147", 212, 555, 147},
      {"503-555-0100", 503, 555, 100},
      {"555-1234", 555, 123, 0},
      {"ABC-555-01x7", 0, 555, 0},
      {" 12- 55-  47", 12, 55, 47},
      {"-12-555-0147", 0, 555, 147},
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const PhoneWords words = SplitPhone(c.phone);
    EXPECT_EQ(words.Area, c.area) << c.phone;
    EXPECT_EQ(words.Exchange, c.exchange) << c.phone;
    EXPECT_EQ(words.Line, c.line) << c.phone;
  }
}

UserRecord User(std::string_view name, std::string_view phone, bool deleted = false) {
  UserRecord user;
  user.SetName(name);
  user.SetPhone(phone);
  user.SetDeleted(deleted);
  return user;
}

TEST(LastCallUpdate, CallerPhoneFromTheLastMatchingRecord) {
  const TempDirectory dir(true);
  dir.WriteFile("USERS.DAT",
                RecordFileBytes(std::vector<UserRecord>{
                    User("", "000-000-0000"), User("Sysop", "503-555-0100"),
                    User("NIGHT OWL", "212-555-0147"), User("Zed", "206-555-0199"),
                    // Deleted records count too; the last match wins.
                    User("night owl", "360-555-0123", true), User("Night Owls", "999-999-9999")}));
  RecordFile users = RecordFile::Open("USERS.DAT", UserRecord::kSize);
  EXPECT_EQ(CallerPhone(users, "Night Owl"), "360-555-0123");
  EXPECT_EQ(CallerPhone(users, "zed"), "206-555-0199");
  // Record 0 is read as well.
  EXPECT_EQ(CallerPhone(users, ""), "000-000-0000");
  EXPECT_EQ(CallerPhone(users, "Nobody"), std::nullopt);
}

// On many threads the file is read in parts: the last match is still the
// one that counts, whichever part holds it and whatever the later parts hold.
TEST(LastCallUpdate, CallerPhoneFromTheLastMatchOverManyParts) {
  std::vector<UserRecord> records(500, User("SOMEONE", "111-111-1111"));
  records[3] = User("Night Owl", "503-555-0003");
  records[200] = User("NIGHT OWL", "503-555-0200");
  records[350] = User("night owl", "503-555-0350");
  records[499] = User("NIGHT OWLS", "999-999-9999");
  records[10] = User("Early", "206-555-0010");
  records[498] = User("Late", "206-555-0498");
  const TempDirectory dir(true);
  dir.WriteFile("USERS.DAT", RecordFileBytes(records) + "partial");
  RecordFile users = RecordFile::Open("USERS.DAT", UserRecord::kSize);
  for (const unsigned threads : {1U, 8U}) {
    SetWorkThreads(threads);
    EXPECT_EQ(CallerPhone(users, "Night Owl"), "503-555-0350") << threads;
    EXPECT_EQ(CallerPhone(users, "EARLY"), "206-555-0010") << threads;
    EXPECT_EQ(CallerPhone(users, "late"), "206-555-0498") << threads;
    EXPECT_EQ(CallerPhone(users, "someone"), "111-111-1111") << threads;
    EXPECT_EQ(CallerPhone(users, "Nobody"), std::nullopt) << threads;
  }
  SetWorkThreads(0);
}

// FD at its turn looks among the users added since the run's pass first,
// then among those the pass read, by the numbers the pass took of their
// names: each record so found is read again, and decides as it is now.
TEST(LastCallUpdate, CallerPhoneFromThePassAndTheUsersAddedSince) {
  std::vector<UserRecord> records(500, User("SOMEONE", "111-111-1111"));
  records[3] = User("Night Owl", "503-555-0003");
  records[200] = User("NIGHT OWL", "503-555-0200");
  records[350] = User("night owl", "503-555-0350");
  records[450] = User("Night Owl", "503-555-0450", true);
  records[10] = User("Early", "206-555-0010");
  std::vector<UserRecord> renamed = records;
  renamed[350].SetName("Someone Else");
  const std::vector<UserRecord> first400 = testing::FirstOf(records, 400);
  const struct {
    const char* name;
    std::vector<UserRecord> before, after;
    std::optional<std::string> phone;
    std::size_t read;  // records read at FD's turn
  } cases[] = {
      // Deleted users count too; 200 added records and the match read again.
      {"Night Owl", testing::FirstOf(records, 300), records, "503-555-0450", 201},
      {"EARLY", records, records, "206-555-0010", 1},
      {"Nobody", testing::FirstOf(records, 300), records, std::nullopt, 200},
      // The record the pass saw as the caller's has another name now.
      {"night owl", first400, renamed, "503-555-0450", 101},
      {"night owl", first400, testing::FirstOf(renamed, 400), "503-555-0200", 2},
      // A file shorter than the pass found it is read whole.
      {"Night Owl", records, first400, "503-555-0350", 400},
  };
  for (const unsigned threads : {1U, 8U}) {
    SetWorkThreads(threads);
    for (const auto& c : cases) {
      CallerScan pass;
      const auto turn = testing::PassThenTurn(pass, c.before, c.after, [&](RecordFile& users) {
        return CallerPhone(users, c.name, &pass);
      });
      EXPECT_EQ(turn.Given, c.phone) << c.name << " " << c.before.size() << " " << threads;
      EXPECT_EQ(turn.Read, c.read * UserRecord::kSize) << c.name << " " << c.before.size();
    }
  }
  SetWorkThreads(0);
}

LastOnRecord LastOn(std::string_view name, std::uint16_t number, std::int32_t calls,
                    std::string_view time = "07:25p") {
  LastOnRecord record;
  record.SetCallerName(name);
  record.SetUserNumber(number);
  record.SetCallNumber(calls);
  record.SetLogonTime(time);
  return record;
}

LastCallRecord PreviousCall() {
  LastCallRecord record;
  record.Raw.fill(0x5A);
  record.SetCallerLabel("Somebody Who Called Before #99");
  record.SetCallerInfo("Calls to System > 9999999");
  record.SetPhoneArea(111);
  record.SetPhoneExchange(222);
  record.SetPhoneLine(3333);
  return record;
}

TEST(LastCallUpdate, FillsLabelInfoPhoneAndTime) {
  LastCallRecord record = PreviousCall();
  FillLastCall(record, LastOn("Night Owl", 2, 9536), "212-555-0147", 1741375500);
  EXPECT_EQ(record.CallerLabel(), "Night Owl #2");
  EXPECT_EQ(record.CallerInfo(), "Calls to System > 9536");
  EXPECT_EQ(record.PhoneArea(), 212);
  EXPECT_EQ(record.PhoneExchange(), 555);
  EXPECT_EQ(record.PhoneLine(), 147);
  EXPECT_EQ(record.LastCallTime(), 1741375500);
  EXPECT_EQ(record.Raw[78], 0x5A);
  EXPECT_EQ(record.Raw[79], 0x5A);
}

TEST(LastCallUpdate, UnknownCallerKeepsThePhoneWords) {
  LastCallRecord record = PreviousCall();
  FillLastCall(record, LastOn("Nobody", 3, -1), std::nullopt, 0);
  EXPECT_EQ(record.CallerLabel(), "Nobody #3");
  EXPECT_EQ(record.CallerInfo(), "Calls to System > -1");
  EXPECT_EQ(record.PhoneArea(), 111);
  EXPECT_EQ(record.PhoneExchange(), 222);
  EXPECT_EQ(record.PhoneLine(), 3333);
}

TEST(LastCallUpdate, LabelIsCutToThirtyCharacters) {
  const struct {
    std::string name;
    std::uint16_t number;
    std::string label;
  } cases[] = {
      {std::string(30, 'N'), 65535, std::string(30, 'N')},
      {std::string(36, 'N'), 7, std::string(30, 'N')},
      {std::string(27, 'N'), 12, std::string(27, 'N') + " #1"},
      {std::string(26, 'N'), 12, std::string(26, 'N') + " #12"},
  };
  for (const auto& c : cases) {
    LastCallRecord record = PreviousCall();
    FillLastCall(record, LastOn(c.name, c.number, 1), std::nullopt, 0);
    EXPECT_EQ(record.CallerLabel(), c.label) << c.name.size();
  }
}

/// A BBS main directory entered as the current one, with DATA\LASTON.DAT,
/// DATA\USERS.DAT and the mailer's LASTCALL.FD.
class MailerFiles {
 public:
  MailerFiles() {
    dir_.WriteFile("DATA/LASTON.DAT", RawBytes(LastOn("night owl", 2, 9536)));
    dir_.WriteFile("DATA/USERS.DAT", RecordFileBytes(std::vector<UserRecord>{
                                         User("", ""), User("Sysop", "503-555-0100"),
                                         User("Night Owl", "212-555-0147")}));
    dir_.WriteFile("FD/LASTCALL.FD", RawBytes(PreviousCall()));
  }
  [[nodiscard]] const TempDirectory& Dir() const { return dir_; }

 private:
  TempDirectory dir_{true};
};

TEST(LastCallUpdate, WritesRecordZeroBackInPlace) {
  const MailerFiles files;
  // The rest of the mailer's file is left alone.
  files.Dir().WriteFile("FD/LASTCALL.FD", RawBytes(PreviousCall()) + "TAIL");
  const ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1741305600");
  const ScopedEnvironment tz("TZ", "UTC");
  MemoryConsole console;
  UpdateLastCall(console, "DATA\\", "FD\\LASTCALL.FD");
  EXPECT_EQ(console.Transcript(), "{7}Adding night owl to FrontDoor LastCall Info now....\n\n");

  const std::string bytes = files.Dir().ReadFile("FD/LASTCALL.FD").value_or("");
  ASSERT_EQ(bytes.size(), LastCallRecord::kSize + 4);
  EXPECT_EQ(bytes.substr(LastCallRecord::kSize), "TAIL");
  LastCallRecord written;
  std::copy(bytes.begin(), bytes.begin() + LastCallRecord::kSize, written.Raw.begin());
  LastCallRecord expected = PreviousCall();
  FillLastCall(expected, LastOn("night owl", 2, 9536), "212-555-0147", 1741375500);
  EXPECT_EQ(written.Raw, expected.Raw);
}

TEST(LastCallUpdate, ShortRecordsStopTheRunWithNothingWritten) {
  const struct {
    const char* file;
    const char* place;
  } cases[] = {{"FD/LASTCALL.FD", "reading FD\\LASTCALL.FD"},
               {"DATA/LASTON.DAT", "reading DATA\\LASTON.DAT"}};
  for (const auto& c : cases) {
    const MailerFiles files;
    const std::string whole = files.Dir().ReadFile(c.file).value_or("");
    files.Dir().WriteFile(c.file, whole.substr(0, whole.size() - 1));
    const std::string before = files.Dir().ReadFile("FD/LASTCALL.FD").value_or("");
    MemoryConsole console;
    const RunError error =
        ErrorOf([&console] { UpdateLastCall(console, "DATA\\", "FD\\LASTCALL.FD"); });
    EXPECT_EQ(error.Code, dos_error::kReadPastEnd) << c.file;
    EXPECT_EQ(error.Place, c.place);
    EXPECT_EQ(files.Dir().ReadFile("FD/LASTCALL.FD"), before) << c.file;
    EXPECT_EQ(console.Text(), "") << c.file;
  }
}

TEST(LastCallUpdate, MissingBbsFilesStopTheRun) {
  for (const char* file : {"DATA/LASTON.DAT", "DATA/USERS.DAT"}) {
    const MailerFiles files;
    std::filesystem::remove(files.Dir().Path() / file);
    MemoryConsole console;
    const RunError error =
        ErrorOf([&console] { UpdateLastCall(console, "DATA\\", "FD\\LASTCALL.FD"); });
    EXPECT_EQ(error.Code, dos_error::kFileNotFound) << file;
    EXPECT_EQ(files.Dir().ReadFile("FD/LASTCALL.FD"), RawBytes(PreviousCall())) << file;
  }
}

}  // namespace
}  // namespace vosket
