/*
 * Checks SendShortMessage from end to end on real files in a temporary directory. The fixture lays
 * out a user file, an empty message file and SM.TXT, and a send returns what the console showed.
 * The tests then compare that transcript and the raw bytes of the data files with expected records
 * built by the helpers here. Sends change the files, so table-driven cases build a fresh fixture
 * each time round the loop.
 */
#include "shortmsg/short_message_sender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/process/run_error.h"
#include "shortmsg/short_message_record.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::TempDirectory;

/// Ten users whose every byte differs from its neighbours', so a byte
/// written anywhere but the flag shows; user 4 already has the flag set.
std::vector<UserRecord> TenUsers() {
  std::vector<UserRecord> users(10);
  for (std::size_t n = 0; n < users.size(); ++n) {
    for (std::size_t i = 0; i < UserRecord::kSize; ++i) {
      // Neighbouring bytes differ by 7 and the same byte of neighbouring users by 13, modulo 256:
      // user 0 starts 1, 8, 15 and user 1 starts 14, 21, 28.
      users[n].Raw[i] = static_cast<std::uint8_t>((i * 7 + n * 13 + 1) & 0xFF);
    }
    // The pattern sets bit 2 of this byte for some users, so it is cleared to give a known start:
    // user 0 has 0x2D here and keeps 0x29. This and the name must follow the fill, which would
    // overwrite them.
    users[n].Raw[372] &= 0xFB;
    users[n].SetName("User " + std::to_string(n));
  }
  users[4].SetShortMessageWaiting(true);
  return users;
}

// The expected bytes of one message record, made with the same setters the sender uses.
std::string Message(std::string_view text, std::int16_t recipient) {
  ShortMessageRecord record;
  record.SetMessageText(text);
  record.SetRecipient(recipient);
  return testing::RawBytes(record);
}

/// A BBS main directory as the current directory, with SM.TXT of three lines.
class ShortMessageBbs {
 public:
  // Both data files must exist before a send, even with no messages yet, because the sender opens
  // them first and a missing one ends the run.
  ShortMessageBbs() {
    dir_.WriteFile("DATA/USERS.DAT", testing::RecordFileBytes(TenUsers()));
    dir_.WriteFile("DATA/SHORTMSG.DAT", "");
    dir_.WriteFile("SM.TXT", "First line\r\nSecond line\r\nThird line\r\n");
  }

  [[nodiscard]] const TempDirectory& Dir() const { return dir_; }
  // A missing file reads as an empty string here, just like an empty one.
  [[nodiscard]] std::string Users() const { return dir_.ReadFile("DATA/USERS.DAT").value_or(""); }
  [[nodiscard]] std::string Messages() const {
    return dir_.ReadFile("DATA/SHORTMSG.DAT").value_or("");
  }

  /// The transcript of one send.
  [[nodiscard]] std::string Send(std::string_view user, std::string_view line) const {
    MemoryConsole console;
    // The directory carries its own separator because the sender puts the file names straight
    // after it. In the transcript a colour change shows as a number in braces: {3} is cyan and {4}
    // is red.
    SendShortMessage(console, "DATA\\", user, line);
    return console.Transcript();
  }

 private:
  // Must be the current directory during a send, since the sender opens SM.TXT by its bare name.
  TempDirectory dir_{true};
};

/// USERS.DAT as it must be after user `flagged` got the flag.
std::string UsersWithFlag(std::size_t flagged) {
  // Starts from the untouched users, so user 4 keeps its flag too, and for `flagged` 4 the result
  // equals the starting file.
  std::vector<UserRecord> users = TenUsers();
  users[flagged].SetShortMessageWaiting(true);
  return testing::RecordFileBytes(users);
}

TEST(ShortMessageSender, SendsTheLineAndFlagsTheUser) {
  // `recipient` is held apart from `user` because the text need not be the number: "X" must reach
  // record 0.
  const struct {
    const char* user;
    const char* line;
    std::size_t recipient;
    const char* text;
  } cases[] = {
      {"5", "1", 5, "First line"},  {"5", "3", 5, "Third line"},
      {"0", "2", 0, "Second line"},  // record 0 is a recipient like any other
      {"9", "1", 9, "First line"},   // the last record of ten
      {"X", "1", 0, "First line"},   // not a number: user 0
      {"4", "2", 4, "Second line"},  // the flag already set stays set
  };
  for (const auto& c : cases) {
    const ShortMessageBbs bbs;
    EXPECT_EQ(bbs.Send(c.user, c.line),
              "{3}Sending to User " + std::to_string(c.recipient) + " > " + c.text + "\n")
        << c.user << "," << c.line;
    EXPECT_EQ(bbs.Messages(), Message(c.text, static_cast<std::int16_t>(c.recipient)))
        << c.user << "," << c.line;
    EXPECT_EQ(bbs.Users(), UsersWithFlag(c.recipient)) << c.user << "," << c.line;
  }
}

TEST(ShortMessageSender, RefusalsChangeNoFile) {
  const struct {
    const char* user;
    const char* line;
    const char* shown;
  } cases[] = {
      {"10", "1", "{4}You have request an unavailable user!\n"},
      {"-1", "1", "{4}You have request an unavailable user!\n"},
      {"32767", "1", "{4}You have request an unavailable user!\n"},
      // Too large for the recipient's 16 bits: not user 0, not user 4.
      {"32768", "1", "{4}You have request an unavailable user!\n"},
      {"65540", "1", "{4}You have request an unavailable user!\n"},
      {"5", "4", "{4}You have requested a line not in SM.TXT!\n"},
      {"5", "0", "{4}You have requested a line not in SM.TXT!\n"},
      {"5", "-2", "{4}You have requested a line not in SM.TXT!\n"},
      {"5", "65537", "{4}You have requested a line not in SM.TXT!\n"},
      {"5", "", "{4}You have requested a line not in SM.TXT!\n"},
      {"5", "SM:5", "{4}You have requested a line not in SM.TXT!\n"},
      // The user is looked at first.
      {"10", "4", "{4}You have request an unavailable user!\n"},
  };
  for (const auto& c : cases) {
    const ShortMessageBbs bbs;
    EXPECT_EQ(bbs.Send(c.user, c.line), c.shown) << c.user << "," << c.line;
    EXPECT_EQ(bbs.Messages(), "") << c.user << "," << c.line;
    EXPECT_EQ(bbs.Users(), testing::RecordFileBytes(TenUsers())) << c.user << "," << c.line;
  }
}

TEST(ShortMessageSender, LongLineIsCutInTheRecordAndShownWhole) {
  const ShortMessageBbs bbs;
  // 200 characters, so the cut at 160 keeps all 150 of 'a' and ten of 'b'.
  const std::string line = std::string(150, 'a') + std::string(50, 'b');
  bbs.Dir().WriteFile("SM.TXT", "short\r\n" + line + "\r\n");
  EXPECT_EQ(bbs.Send("3", "2"), "{3}Sending to User 3 > " + line + "\n");
  EXPECT_EQ(bbs.Messages(), Message(line.substr(0, 160), 3));
  // Spells out the stored layout without the setters: a length byte, 0xA0 for 160, then the 160
  // characters.
  EXPECT_EQ(bbs.Messages().substr(0, 161), "\xA0" + line.substr(0, 160));
}

// An empty line that exists is sent, unlike a line past the end: the sender tests whether a line
// was found, not whether it has text.
TEST(ShortMessageSender, EmptyLineIsAnEmptyMessage) {
  const ShortMessageBbs bbs;
  bbs.Dir().WriteFile("SM.TXT", "one\r\n\r\nthree");
  EXPECT_EQ(bbs.Send("2", "2"), "{3}Sending to User 2 > \n");
  EXPECT_EQ(bbs.Messages(), Message("", 2));
  EXPECT_EQ(bbs.Users(), UsersWithFlag(2));
}

TEST(ShortMessageSender, LastLineWithoutALineEndCounts) {
  const ShortMessageBbs bbs;
  // These lines end in a bare LF, where the fixture's end in CR LF.
  bbs.Dir().WriteFile("SM.TXT", "one\ntwo\nthree");
  EXPECT_EQ(bbs.Send("1", "3"), "{3}Sending to User 1 > three\n");
  EXPECT_EQ(bbs.Messages(), Message("three", 1));
}

TEST(ShortMessageSender, TwoSendsAppendTwoRecords) {
  const ShortMessageBbs bbs;
  for (int send = 0; send < 2; ++send) {
    EXPECT_EQ(bbs.Send("7", "2"), "{3}Sending to User 7 > Second line\n");
  }
  EXPECT_EQ(bbs.Messages(), Message("Second line", 7) + Message("Second line", 7));
  // The second send finds the flag already set and must leave the user file as the first one did.
  EXPECT_EQ(bbs.Users(), UsersWithFlag(7));
}

TEST(ShortMessageSender, MessagesOfTheBbsStayBeforeTheNewOne) {
  const ShortMessageBbs bbs;
  const std::string earlier = Message("Welcome aboard", 2) + Message("Your upload is in", 3);
  bbs.Dir().WriteFile("DATA/SHORTMSG.DAT", earlier);
  EXPECT_EQ(bbs.Send("8", "1"), "{3}Sending to User 8 > First line\n");
  EXPECT_EQ(bbs.Messages(), earlier + Message("First line", 8));
}

TEST(ShortMessageSender, ReadsSmTxtOnlyUpToTheLineAskedFor) {
  const ShortMessageBbs bbs;
  // 64 GiB of NUL bytes after the first lines, held as a sparse file.
  std::error_code cannot;
  std::filesystem::resize_file(bbs.Dir().Path() / "SM.TXT", std::uintmax_t{1} << 36, cannot);
  if (cannot)
    GTEST_SKIP() << "the file system holds no sparse file of 64 GiB: " << cannot.message();
  EXPECT_EQ(bbs.Send("6", "2"), "{3}Sending to User 6 > Second line\n");
  EXPECT_EQ(bbs.Messages(), Message("Second line", 6));
}

TEST(ShortMessageSender, EmptySmTxtHasNoLine) {
  const ShortMessageBbs bbs;
  bbs.Dir().WriteFile("SM.TXT", "");
  EXPECT_EQ(bbs.Send("1", "1"), "{4}You have requested a line not in SM.TXT!\n");
  EXPECT_EQ(bbs.Messages(), "");
}

TEST(ShortMessageSender, MissingFilesStopTheRun) {
  for (const char* missing : {"DATA/SHORTMSG.DAT", "DATA/USERS.DAT"}) {
    const ShortMessageBbs bbs;
    std::filesystem::remove(bbs.Dir().Path() / missing);
    // The error has to come from opening the files, before anything is written; the cast drops the
    // transcript, which is not needed.
    const RunError error = ErrorOf([&bbs] { (void)bbs.Send("1", "1"); });
    EXPECT_EQ(error.Code, dos_error::kFileNotFound) << missing;
    // With SHORTMSG.DAT missing, no user may have been flagged; with USERS.DAT missing, there is
    // nothing to read back.
    EXPECT_EQ(bbs.Dir().ReadFile("DATA/USERS.DAT").value_or(""),
              std::string(missing) == "DATA/USERS.DAT" ? "" : testing::RecordFileBytes(TenUsers()))
        << missing;
  }
}

}  // namespace
}  // namespace vosket
