// The six Top-15 words, run as the SysOp runs them: the built program on a
// BBS main directory, compared byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_bbs.h"

namespace vosket::testing {
namespace {

const std::string kFrameTop = "          |16|11\xC9" + std::string(47, '\xCD') + "\xBB\r\n";
const std::string kFrameRule = "          |16|11\xCC" + std::string(47, '\xCD') + "\xB9\r\n";
const std::string kFrameBottom = "          |16|11\xC8" + std::string(47, '\xCD') + "\xBC\r\n";
const std::string kDateAndPause =
    "          |16|10   This information is current as of 3/7/2025\r\n"
    "%PA\r\n";

TEST(RankingProgram, SixWordsWriteTwelveBulletins) {
  const FixtureBbs bbs;
  const ProgramResult run = bbs.Run({"M", "C", "DLK", "DL", "ULK", "UL"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"),
            "BULLET1.ASC BULLET1.RIP BULLET2.ASC BULLET2.RIP BULLET3.ASC BULLET3.RIP "
            "BULLET4.ASC BULLET4.RIP BULLET5.ASC BULLET5.RIP BULLET6.ASC BULLET6.RIP");

  // Records 0 and 1, the deleted user and the one at level 250 stay out;
  // the four rows no user fills are blank.
  EXPECT_EQ(bbs.Read("TEXT/BULLET1.ASC"),
            kFrameTop +
                "          |16|11\xBA      Top 15 Message Posters on This BBS       \xBA\r\n" +
                kFrameRule +
                "          |16|11\xBA  1. Cassiopeia                     301 Posts  \xBA\r\n"
                "          |16|11\xBA  2. Zed                            300 Posts  \xBA\r\n"
                "          |16|11\xBA  3. Dr. Modem                      210 Posts  \xBA\r\n"
                "          |16|11\xBA  4. Night Owl                      120 Posts  \xBA\r\n"
                "          |16|11\xBA  5. Byte Bandit                     75 Posts  \xBA\r\n"
                "          |16|11\xBA  6. Pixel Queen                     75 Posts  \xBA\r\n"
                "          |16|11\xBA  7. Old Timer                       75 Posts  \xBA\r\n"
                "          |16|11\xBA  8. Phreak                          33 Posts  \xBA\r\n"
                "          |16|11\xBA  9. Wavelength                      12 Posts  \xBA\r\n"
                "          |16|11\xBA 10. Zap!                             0 Posts  \xBA\r\n"
                "          |16|11\xBA 11. Lurker                           0 Posts  \xBA\r\n"
                "          |16|11\xBA 12.                                  0 Posts  \xBA\r\n"
                "          |16|11\xBA 13.                                  0 Posts  \xBA\r\n"
                "          |16|11\xBA 14.                                  0 Posts  \xBA\r\n"
                "          |16|11\xBA 15.                                  0 Posts  \xBA\r\n" +
                kFrameBottom + kDateAndPause);

  // The "!" of a caller's name is escaped so that it cannot start a command.
  EXPECT_EQ(bbs.Read("TEXT/BULLET1.RIP"),
            "!|*\r\n"
            "!|e\r\n"
            "!|c08\r\n"
            "!|S0708\r\n"
            "!|R320KBE6V\r\n"
            "!|F330L08\r\n"
            "!|c01\r\n"
            "!|R2S0AB46L\r\n"
            "!|S0701\r\n"
            "!|F2T0B01\r\n"
            "!|Y03000100\r\n"
            "!|c0E\r\n"
            "!|@3Z09Top 15 Message Posters\r\n"
            "!|c0A\r\n"
            "!|@350O" +
                std::string(30, '\xCD') +
                "\r\n"
                "!|c0C\r\n"
                "!|Y02000500\r\n"
                "!|@3C1A 1) Cassiopeia            301 Msgs\r\n"
                "!|@3C1M 2) Zed                   300 Msgs\r\n"
                "!|@3C1Y 3) Dr. Modem             210 Msgs\r\n"
                "!|@3C2A 4) Night Owl             120 Msgs\r\n"
                "!|@3C2M 5) Byte Bandit            75 Msgs\r\n"
                "!|@3C2Y 6) Pixel Queen            75 Msgs\r\n"
                "!|@3C3A 7) Old Timer              75 Msgs\r\n"
                "!|@3C3M 8) Phreak                 33 Msgs\r\n"
                "!|@3C3Y 9) Wavelength             12 Msgs\r\n"
                "!|@3C4A10) Zap\\!                    0 Msgs\r\n"
                "!|@3C4M11) Lurker                  0 Msgs\r\n"
                "!|@3C4Y12)                         0 Msgs\r\n"
                "!|@3C5A13)                         0 Msgs\r\n"
                "!|@3C5M14)                         0 Msgs\r\n"
                "!|@3C5Y15)                         0 Msgs\r\n"
                "!|1B150N0207PI030E00090801010U0F08000000\r\n"
                "!|Y01000100\r\n"
                "!|1UC95100002900<> Q <>Q\r\n"
                "!|1UC96900001R00<> ? <>?\r\n"
                "!|G0012\r\n"
                "!|#\r\n");

  // Kilobytes are signed; Dr. Modem comes before Night Owl with the same
  // kilobytes because C ran before and Dr. Modem called more often.
  EXPECT_EQ(bbs.Read("TEXT/BULLET3.ASC"),
            kFrameTop +
                "          |16|11\xBA      Top 15 Downloaders (K) on This BBS       \xBA\r\n" +
                kFrameRule +
                "          |16|11\xBA  1. Byte Bandit                      40960 K  \xBA\r\n"
                "          |16|11\xBA  2. Lurker                           12800 K  \xBA\r\n"
                "          |16|11\xBA  3. Pixel Queen                       9100 K  \xBA\r\n"
                "          |16|11\xBA  4. Phreak                            8192 K  \xBA\r\n"
                "          |16|11\xBA  5. Dr. Modem                         5120 K  \xBA\r\n"
                "          |16|11\xBA  6. Night Owl                         5120 K  \xBA\r\n"
                "          |16|11\xBA  7. Cassiopeia                        3300 K  \xBA\r\n"
                "          |16|11\xBA  8. Old Timer                         1024 K  \xBA\r\n"
                "          |16|11\xBA  9. Wavelength                         600 K  \xBA\r\n"
                "          |16|11\xBA 10. Zed                                  0 K  \xBA\r\n"
                "          |16|11\xBA 11. Zap!                                -5 K  \xBA\r\n"
                "          |16|11\xBA 12.                                      0 K  \xBA\r\n"
                "          |16|11\xBA 13.                                      0 K  \xBA\r\n"
                "          |16|11\xBA 14.                                      0 K  \xBA\r\n"
                "          |16|11\xBA 15.                                      0 K  \xBA\r\n" +
                kFrameBottom + kDateAndPause);
}

TEST(RankingProgram, ConsoleShowsBannerThenProgress) {
  const FixtureBbs bbs;
  const ProgramResult run = bbs.Run(ProgramCall{.Words = {"M"}, .Environment = {"NO_COLOR=1"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "Vosket V3.0\n" + Repeated("\xE2\x95\x90", 60) +
                         "\n"
                         "Using File Structures from Korvanta 12-25 Exp\n"
                         "\n"
                         "Reading Information..............Done!\n"
                         "\n"
                         "Now Generating > TEXT\\BULLET1.RIP\n"
                         "Now Generating > TEXT\\BULLET1.ASC\n");
  EXPECT_EQ(run.Err, "");
}

TEST(RankingProgram, DateLineIsTheClocksDateBeyond2038) {
  const FixtureBbs bbs;
  ASSERT_EQ(bbs.Run({"M"}).ExitCode, 0);
  const std::string today = bbs.Read("TEXT/BULLET1.ASC");
  const std::size_t date = today.find("as of 3/7/2025\r\n");
  ASSERT_NE(date, std::string::npos) << today;
  // 19 January 2038, 03:14:08 UTC, past a signed 32-bit clock; still the
  // 18th five hours to the west.
  const struct {
    const char* tz;
    std::string date;
  } cases[] = {{"UTC", "1/19/2038"}, {"EST5", "1/18/2038"}};
  for (const auto& c : cases) {
    const ProgramResult run = bbs.Run(
        ProgramCall{.Words = {"M"},
                    .Environment = {"SOURCE_DATE_EPOCH=2147483648", std::string("TZ=") + c.tz}});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(bbs.Read("TEXT/BULLET1.ASC"),
              today.substr(0, date) + "as of " + c.date + today.substr(date + 14))
        << c.tz;
  }
}

TEST(RankingProgram, EarlierWordDecidesTies) {
  // Byte Bandit, Pixel Queen and Old Timer posted 75 each and stand in that
  // order in USERS.DAT; Old Timer called most, Byte Bandit least. Zap! and
  // Lurker posted nothing; Lurker called more.
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> order;
  } cases[] = {
      {{"M"}, {"Byte Bandit", "Pixel Queen", "Old Timer", "Zap!", "Lurker"}},
      {{"C", "M"}, {"Old Timer", "Pixel Queen", "Byte Bandit", "Lurker", "Zap!"}},
      {{"m"}, {"Byte Bandit", "Pixel Queen", "Old Timer", "Zap!", "Lurker"}},
  };
  for (const auto& c : cases) {
    const FixtureBbs bbs;
    const ProgramResult run = bbs.Run(c.words);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string bulletin = bbs.Read("TEXT/BULLET1.ASC");
    std::size_t last = 0;
    for (const std::string& name : c.order) {
      const std::size_t at = bulletin.find(". " + name + " ");
      ASSERT_NE(at, std::string::npos) << name;
      EXPECT_GT(at, last) << c.words.size() << " words: " << name;
      last = at;
    }
  }
}

TEST(RankingProgram, FourteenRecordsAreTooFew) {
  const FixtureBbs bbs;
  std::vector<UserRecord> users = FifteenUsers();
  users.pop_back();
  bbs.Dir().WriteFile("DATA/USERS.DAT", UsersFile(users));
  const ProgramResult run = bbs.Run({"DLK"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("Sorry, you must have more than 15 users to use the DLK option!\n"),
            std::string::npos)
      << run.Out;
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
}

TEST(RankingProgram, FailedWriteKeepsPreviousBulletin) {
  if (!ShellLimitsApply()) GTEST_SKIP() << kNoFileSizeLimit;
  const FixtureBbs bbs;
  bbs.Dir().WriteFile("TEXT/BULLET1.RIP", "last night's scene\r\n");
  // Files may grow to 512 bytes, and reaching the limit is an error, not a signal.
  const ProgramResult run =
      bbs.Run(ProgramCall{.Words = {"M"}, .Limits = "ulimit -f 1; trap '' XFSZ"});
  EXPECT_EQ(run.ExitCode, 101) << run.Err;
  EXPECT_EQ(run.Err.rfind("Runtime error 101 at ", 0), 0U) << run.Err;
  EXPECT_NE(run.Err.find("BULLET1.RIP"), std::string::npos) << run.Err;
  EXPECT_EQ(bbs.Read("TEXT/BULLET1.RIP"), "last night's scene\r\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "BULLET1.RIP");
}

}  // namespace
}  // namespace vosket::testing
