// SM as the SysOp runs it: the built program sends a line of SM.TXT, and the
// BBS's SHORTMSG.DAT and USERS.DAT are compared byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_bbs.h"

namespace vosket::testing {
namespace {

const std::string kSmTxt =
    "Welcome to the board!\r\nYour upload was validated.\r\nCall again soon.\r\n";

/// A record of SHORTMSG.DAT written out: the length byte, the text, the
/// unused rest of the 160 characters, the recipient low byte first.
std::string MessageRecord(const std::string& text, unsigned char recipient) {
  return static_cast<char>(text.size()) + text + std::string(160 - text.size(), '\0') +
         static_cast<char>(recipient) + '\0';
}

/// USERS.DAT of the fixture with the waiting flag (byte 372, mask 0x04) of
/// user `user` set.
std::string UsersWithFlag(std::size_t user) {
  std::string users = UsersFile(FifteenUsers());
  users[user * UserRecord::kSize + 372] =
      static_cast<char>(users[user * UserRecord::kSize + 372] | 0x04);
  return users;
}

class ShortMessageProgram : public ::testing::Test {
 protected:
  ShortMessageProgram() {
    bbs_.Dir().WriteFile("SM.TXT", kSmTxt);
    bbs_.Dir().WriteFile("DATA/SHORTMSG.DAT", "");
  }

  FixtureBbs bbs_;
};

TEST_F(ShortMessageProgram, SendsTheLineAndSetsTheFlag) {
  const ProgramResult run = bbs_.Run({"sm:3,2"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(run.Out.ends_with("Done!\n\nSending to Byte Bandit > Your upload was validated.\n"))
      << run.Out;
  EXPECT_EQ(bbs_.Read("DATA/SHORTMSG.DAT"), MessageRecord("Your upload was validated.", 3));
  EXPECT_EQ(bbs_.Read("DATA/USERS.DAT"), UsersWithFlag(3));
  EXPECT_EQ(bbs_.Dir().ListNames("DATA"), "SHORTMSG.DAT USERS.DAT");
}

TEST_F(ShortMessageProgram, TwoWordsSendTwoMessages) {
  const ProgramResult run = bbs_.Run({"SM:14,1", "SM:X,3"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(
      run.Out.ends_with("Sending to Wavelength > Welcome to the board!\n"
                        "Sending to NEW USER > Call again soon.\n"))
      << run.Out;
  EXPECT_EQ(bbs_.Read("DATA/SHORTMSG.DAT"),
            MessageRecord("Welcome to the board!", 14) + MessageRecord("Call again soon.", 0));
  std::string users = UsersWithFlag(14);
  users[372] = static_cast<char>(users[372] | 0x04);
  EXPECT_EQ(bbs_.Read("DATA/USERS.DAT"), users);
}

TEST_F(ShortMessageProgram, RefusalsChangeNoFile) {
  const struct {
    const char* word;
    const char* shown;
  } cases[] = {
      {"SM:15,1", "You have request an unavailable user!\n"},
      {"SM:3,4", "You have requested a line not in SM.TXT!\n"},
      {"SM:3", "You have requested a line not in SM.TXT!\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = bbs_.Run({c.word});
    ASSERT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(run.Err, "") << c.word;
    EXPECT_TRUE(run.Out.ends_with(std::string("Done!\n\n") + c.shown)) << c.word << run.Out;
    EXPECT_EQ(bbs_.Read("DATA/SHORTMSG.DAT"), "") << c.word;
    EXPECT_EQ(bbs_.Read("DATA/USERS.DAT"), UsersFile(FifteenUsers())) << c.word;
  }
}

TEST_F(ShortMessageProgram, MissingMessageFileStopsTheRun) {
  std::filesystem::remove(bbs_.Dir().Path() / "DATA/SHORTMSG.DAT");
  const ProgramResult run = bbs_.Run({"SM:3,2", "M"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Err.rfind("Runtime error 2 at opening DATA\\shortmsg.dat", 0), 0U) << run.Err;
  EXPECT_EQ(bbs_.Read("DATA/USERS.DAT"), UsersFile(FifteenUsers()));
  EXPECT_EQ(bbs_.Dir().ListNames("TEXT"), "");
}

TEST_F(ShortMessageProgram, MessageThatCannotBeWrittenIsNotAnnounced) {
  if (!ShellLimitsApply()) GTEST_SKIP() << kNoFileSizeLimit;
  // SHORTMSG.DAT already holds more than the 512 bytes files may grow to, so
  // the new message cannot be appended; the user's record, whose flag lies
  // in its first 512 bytes, could still be written.
  const std::string earlier = MessageRecord("one", 2) + MessageRecord("two", 2) +
                              MessageRecord("three", 2) + MessageRecord("four", 2);
  bbs_.Dir().WriteFile("DATA/SHORTMSG.DAT", earlier);
  const ProgramResult run =
      bbs_.Run(ProgramCall{.Words = {"SM:0,1"}, .Limits = "ulimit -f 1; trap '' XFSZ"});
  EXPECT_EQ(run.ExitCode, 101) << run.Err;
  EXPECT_NE(run.Err.find("shortmsg.dat"), std::string::npos) << run.Err;
  EXPECT_EQ(bbs_.Read("DATA/SHORTMSG.DAT"), earlier);
  EXPECT_EQ(bbs_.Read("DATA/USERS.DAT"), UsersFile(FifteenUsers()));
}

}  // namespace
}  // namespace vosket::testing
