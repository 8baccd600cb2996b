// FD and YD run as the SysOp runs them: the built program on a BBS main
// directory with the mailer's files beside it, compared byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "fixture_bbs.h"
#include "mailer/last_on_record.h"
#include "mailer/mailer_activity_record.h"
#include "support/record_bytes_text.h"

namespace vosket::testing {
namespace {

using std::string_literals::operator""s;

/// What the console shows of a run after the banner, without colours.
std::string AfterBanner(const ProgramResult& run) {
  const std::string banner = "Reading Information..............Done!\n\n";
  const std::size_t at = run.Out.find(banner);
  return at == std::string::npos ? run.Out : run.Out.substr(at + banner.size());
}

UserRecord User(std::string_view name, std::string_view phone, bool deleted = false) {
  UserRecord user = MakeUser({.Name = name});
  user.SetPhone(phone);
  user.SetDeleted(deleted);
  return user;
}

std::string LastOnFile(std::string_view name, std::uint16_t number, std::string_view logonTime) {
  LastOnRecord record;
  record.Raw.fill(0xEE);  // the BBS's own bytes
  record.SetCallNumber(9536);
  record.SetCallerName(name);
  record.SetUserNumber(number);
  record.SetLogonTime(logonTime);
  return RawBytes(record);
}

// The mailer's record as the caller before left it: longer strings, whose
// tails the update must keep, and the mailer's own bytes 78 and 79.
const std::string kPreviousCall = std::string("\x1E") + "Somebody Who Called Before #99" + "\x19" +
                                  "Calls to System > 9999999" + std::string(15, '\0') +
                                  "\x6F\x00\xDE\x00\x05\x0D"s + "\x34\x12" + "\x01\x02\x03\x04";

/// A BBS whose last caller is Night Owl, user 2, with USERS.DAT holding the
/// name twice in other letter cases, and the mailer's LASTCALL.FD in FD\.
class MailerBbs : public FixtureBbs {
 public:
  explicit MailerBbs(std::string_view logonTime = "07:25p") {
    Dir().WriteFile(
        "DATA/USERS.DAT",
        UsersFile({User("", ""), User("Sysop", "503-555-0100"), User("NIGHT OWL", "503-555-0142"),
                   User("Zed", "206-555-0199"), User("night owl", "212-555-0147", true),
                   User("Owl", "999-999-9999")}));
    Dir().WriteFile("DATA/LASTON.DAT", LastOnFile("Night Owl", 2, logonTime));
    Dir().WriteFile("FD/LASTCALL.FD", kPreviousCall);
  }
};

TEST(MailerProgram, LastCallRecordForEachLogonTime) {
  // Friday 7 March 2025 in UTC, or still the 6th five hours to the west,
  // unless the case's clock says otherwise.
  const struct {
    const char* logonTime;
    const char* tz;
    std::string time;
    std::string epoch = "1741305600";
  } cases[] = {
      {"07:25p", "UTC", "\x0C\x48\xCB\x67"},    // 19:25
      {"07:25a", "UTC", "\x4C\x9F\xCA\x67"},    // 07:25
      {"7:25p", "UTC", "\x00\x37\xCA\x67"s},    // 00:00: read by character positions
      {"07:25pm", "UTC", "\x00\x37\xCA\x67"s},  // 00:00
      {"12:05p", "UTC", "\xEC\xE0\xCA\x67"},    // 12:05
      {"12:05a", "UTC", "\x2C\x38\xCA\x67"},    // 00:05
      {"07:25p", "EST05", "\xDC\x3C\xCA\x67"},  // 6 March 19:25 + 5 hours
      // 19 January 2038, 03:14:08 UTC, past a signed 32-bit clock: the
      // mailer's 32-bit time of 19:25 that day wraps.
      {"07:25p", "UTC", "\x8C\xE3\x00\x80"s, "2147483648"},
  };
  for (const auto& c : cases) {
    const MailerBbs bbs(c.logonTime);
    const ProgramResult run = bbs.Run(
        ProgramCall{.Words = {"fd:fd\\lastcall.fd"},
                    .Environment = {std::string("TZ=") + c.tz, "SOURCE_DATE_EPOCH=" + c.epoch}});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(AfterBanner(run), "Adding Night Owl to FrontDoor LastCall Info now....\n\n");
    // The phone of the last record named Night Owl in any case, deleted or not.
    EXPECT_EQ(bbs.Read("FD/LASTCALL.FD"),
              std::string("\x0C") + "Night Owl #2" + " Called Before #99" + "\x16" +
                  "Calls to System > 9536" + "999" + std::string(15, '\0') +
                  "\xD4\x00\x2B\x02\x93\x00"s + "\x34\x12" + c.time)
        << c.logonTime << " " << c.tz << " " << c.epoch;
  }
}

TEST(MailerProgram, LongNameWithoutAUserRecord) {
  const MailerBbs bbs;
  bbs.Dir().WriteFile("DATA/LASTON.DAT",
                      LastOnFile("Captain Obvious of the Night Shift", 4, "07:25p"));
  const ProgramResult run =
      bbs.Run(ProgramCall{.Words = {"FD:C:\\FD\\LASTCALL.FD"},
                          .Environment = {"VOSKET_DRIVE_C=" + bbs.Dir().Path().string()}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(AfterBanner(run),
            "Adding Captain Obvious of the Night Shift to FrontDoor LastCall Info now....\n\n");
  // The label is the name's first 30 characters and no number; no user has
  // the name, so the phone words stay as the mailer had them.
  EXPECT_EQ(bbs.Read("FD/LASTCALL.FD"), std::string("\x1E") + "Captain Obvious of the Night S" +
                                            "\x16" + "Calls to System > 9536" + "999" +
                                            std::string(15, '\0') + "\x6F\x00\xDE\x00\x05\x0D"s +
                                            "\x34\x12" + "\x0C\x48\xCB\x67");
}

TEST(MailerProgram, ShortRecordsStopTheRunWithLastCallUnchanged) {
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"FD/LASTCALL.FD", "Runtime error 100 at reading FD\\LASTCALL.FD"},
      {"DATA/LASTON.DAT", "Runtime error 100 at reading DATA\\LASTON.DAT"},
  };
  for (const auto& c : cases) {
    const MailerBbs bbs;
    const std::string whole = bbs.Read(c.file);
    bbs.Dir().WriteFile(c.file, whole.substr(0, whole.size() - 1));
    const std::string lastCall = bbs.Read("FD/LASTCALL.FD");
    const ProgramResult run = bbs.Run({"FD:FD\\LASTCALL.FD", "M"});
    EXPECT_EQ(run.ExitCode, 100) << c.file;
    EXPECT_EQ(run.Err.rfind(c.error, 0), 0U) << run.Err;
    EXPECT_EQ(AfterBanner(run), "") << c.file;
    EXPECT_EQ(bbs.Read("FD/LASTCALL.FD"), lastCall) << c.file;
    EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "") << c.file;
  }
}

TEST(MailerProgram, MissingLastCallFileIsReported) {
  const MailerBbs bbs;
  const ProgramResult run = bbs.Run({"FD:FD\\NONE.FD"});
  ASSERT_EQ(run.ExitCode, 1) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(AfterBanner(run), "Cannot find FD\\NONE.FD\n\n");
}

std::string ActivityFile() {
  MailerActivityRecord record;
  record.Raw.fill(0x5C);  // the mailer's bytes around the counters
  record.SetInboundMailCalls(14);
  record.SetOutboundMailCalls(9);
  record.SetHumanCallers(0);
  record.SetFilesReceived(12);
  record.SetFilesSent(21);
  record.SetCompletedSessions(65535);
  record.SetFailedSessions(2);
  record.SetFileRequests(5);
  record.SetBytesReceived(-1);
  record.SetBytesSent(123456789);
  return RawBytes(record);
}

/// The plain screen of ActivityFile, each row ended CR LF.
const std::string kActivityPlain =
    " FrontDoor 2.02/NC - 1:105/2025                        Fri 16 Jul 93   7:25p\r\n"
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xD5\xCD\xB5 Yesterdays Activity \xC6\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xB8\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\r\n"
    "\xB3                 \xB3   Inbound Mail Calls                 14 \xB3               \xB3\r\n"
    "\xB3                 \xB3   Outbound Mail Calls                 9 \xB3               \xB3\r\n"
    "\xB3                 \xB3   Human Callers                       0 \xB3               \xB3\r\n"
    "\xB3                 \xB3   Files Sent                         21 \xB3               \xB3\r\n"
    "\xB3                 \xB3   Bytes Sent                  123456789 \xB3               \xB3\r\n"
    "\xB3 +  7:24p FOSSIL:\xB3   File Requests                       5 \xB3               \xB3\r\n"
    "\xB3    7:24p Running\xB3   Files Received                     12 \xB3               \xB3\r\n"
    "\xB3 +  7:25p Event 0\xB3   Bytes Received                     -1 \xB3               \xB3\r\n"
    "\xB3    7:25p Process\xB3   Completed Sessions              65535 \xB3               \xB3\r\n"
    "\xB3    7:25p Initial\xB3   Failed Sessions                     2 \xB3               \xB3\r\n"
    "\xB3    7:25p Waiting\xD4" +
    std::string(41, '\xCD') +
    "\xBE      OK       \xB3\r\n"
    "\xC3" +
    std::string(57, '\xC4') + "\xC5" + std::string(17, '\xC4') +
    "\xB4\r\n"
    "\xB3 From: Al #3                               503-555-0142  \xB3 Event  0 @ 24:00\xB3\r\n"
    "\xB3       7-16-93 7:27p             Calls to System > 9536  \xB3                 \xB3\r\n"
    "\xB3 To  : Harbor Light                          1:105/2025  \xB3                 \xB3\r\n"
    "\xB3       7-26-93 7:27p                         Eugene, OR  \xB3                 \xB3\r\n"
    "\xC3" +
    std::string(57, '\xC4') + "\xC5" + std::string(17, '\xC4') +
    "\xB4\r\n"
    "\xB3                 Press Alt-H for help                    \xB3                 \xB3\r\n"
    "\xC0" +
    std::string(57, '\xC4') + "\xC1" + std::string(17, '\xC4') + "\xD9\r\n";

TEST(MailerProgram, YesterdaysActivityScreens) {
  const FixtureBbs bbs;
  // The BBS stores its bulletin directory in lower case.
  bbs.Dir().WriteFile("KORVANTA.DAT", MainConfigFile("DATA\\", "text\\"));
  bbs.Dir().WriteFile("FD/FD.LOG", ActivityFile());
  for (int run = 0; run < 2; ++run) {
    const ProgramResult result = bbs.Run({"yd:fd\\fd.log-yestrday"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(AfterBanner(result),
              "FD\\FD.LOG-YESTRDAY\n"
              "FD\\FD.LOG\n"
              "YESTRDAY\n"
              "Now Generating > TEXT\\YESTRDAY.ANS\n"
              "Now Generating > TEXT\\YESTRDAY.ASC\n");
    EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "YESTRDAY.ANS YESTRDAY.ASC");
    EXPECT_EQ(bbs.Read("TEXT/YESTRDAY.ASC"), kActivityPlain);
    const std::string ansi = bbs.Read("TEXT/YESTRDAY.ANS");
    EXPECT_TRUE(ansi.starts_with("\x1B[40m\x1B[2J\x1B[1C\x1B[0;32mFrontDoor 2.02/NC - "));
    EXPECT_NE(ansi.find("\x1B[34mCompleted Sessions\x1B[30m              65535 \x1B[31m\xB3"),
              std::string::npos);
    EXPECT_TRUE(ansi.ends_with("\xD9\r\n\x1B[0m\x1B[255D\r\n"));
  }
}

TEST(MailerProgram, YesterdaysActivityArgumentsThatWriteNothing) {
  const struct {
    const char* word;
    const char* shown;
    const char* errors = "";
  } cases[] = {
      {"YD:FD\\FD.LOG", "FD\\FD.LOG\nYD needs {path}-{output}: FD\\FD.LOG\n\n"},
      {"YD:FD\\NONE.LOG-YESTRDAY",
       "FD\\NONE.LOG-YESTRDAY\nFD\\NONE.LOG\nYESTRDAY\nCannot find FD\\NONE.LOG\n\n"},
      {"YD:", "\n", "YD needs its parameter: YD:{path}-{output}\n"},
  };
  for (const auto& c : cases) {
    const FixtureBbs bbs;
    bbs.Dir().WriteFile("FD/FD.LOG", ActivityFile());
    const ProgramResult run = bbs.Run({c.word});
    ASSERT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(run.Err, c.errors) << c.word;
    EXPECT_EQ(AfterBanner(run), c.shown) << c.word;
    EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "") << c.word;
  }
}

TEST(MailerProgram, ShortActivityFileStopsTheRunWithNothingWritten) {
  const FixtureBbs bbs;
  bbs.Dir().WriteFile("FD/FD.LOG", ActivityFile().substr(0, 223));
  bbs.Dir().WriteFile("TEXT/YESTRDAY.ASC", "yesterday's screen\r\n");
  const ProgramResult run = bbs.Run({"YD:FD\\FD.LOG-YESTRDAY"});
  EXPECT_EQ(run.ExitCode, 100);
  EXPECT_EQ(run.Err.rfind("Runtime error 100 at reading FD\\FD.LOG", 0), 0U) << run.Err;
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "YESTRDAY.ASC");
  EXPECT_EQ(bbs.Read("TEXT/YESTRDAY.ASC"), "yesterday's screen\r\n");
}

}  // namespace
}  // namespace vosket::testing
