// make_demo_bbs and a first run of vosket on the board it makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bbsdata/main_config_record.h"
#include "bbsdata/user_record.h"
#include "program_run.h"
#include "support/temp_directory.h"

namespace vosket::testing {
namespace {

std::vector<UserRecord> DecodeUsers(const std::string& bytes) {
  std::vector<UserRecord> users(bytes.size() / UserRecord::kSize);
  for (std::size_t i = 0; i < users.size(); ++i) {
    for (std::size_t b = 0; b < UserRecord::kSize; ++b) {
      users[i].Raw[b] = static_cast<std::uint8_t>(bytes[i * UserRecord::kSize + b]);
    }
  }
  return users;
}

TEST(DemoProgram, MakesACompleteBoard) {
  const TempDirectory dir;
  const ProgramResult made = RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"BBS"}});
  ASSERT_EQ(made.ExitCode, 0) << made.Err;
  EXPECT_EQ(dir.ListNames("BBS"),
            "ALLFILE.CFG CD CDCFG.VSK DATA FD FILES KORVANTA.DAT NUMS.CFG SM.TXT TEXT VOSKET.CFG");
  EXPECT_EQ(dir.ListNames("BBS/DATA"),
            "EXTENDED.DAT FBASES.DAT GAMES.DIR HISTORY.DAT LASTON.DAT MODS.DIR SHORTMSG.DAT "
            "SYSOP.DIR UPLOADS.DIR USERS.DAT UTILS.DIR");
  EXPECT_EQ(dir.ListNames("BBS/FD"), "FD.LOG LASTCALL.FD");
  EXPECT_EQ(dir.ListNames("BBS/TEXT"), "PHOTOS.ANS PHOTOS.ASC");
  EXPECT_EQ(dir.ListNames("BBS/CD"), "README.TXT");
  EXPECT_EQ(dir.ReadFile("BBS/CDCFG.VSK"), "D\r\nCDROM\r\n");

  const std::string mainConfig = dir.ReadFile("BBS/KORVANTA.DAT").value_or("");
  ASSERT_EQ(mainConfig.size(), MainConfigRecord::kSize);
  MainConfigRecord config;
  std::copy(mainConfig.begin(), mainConfig.end(), config.Raw.begin());
  EXPECT_EQ(config.DataDirectory(), "DATA\\");
  EXPECT_EQ(config.BulletinDirectory(), "TEXT\\");
  EXPECT_EQ(config.BbsName(), "The Demo Board");

  EXPECT_EQ(dir.ReadFile("BBS/VOSKET.CFG"),
            "Y\r\n250\r\nBULLET1\r\nBULLET2\r\nBULLET3\r\nBULLET4\r\nBULLET5\r\nBULLET6\r\n"
            "BULLET7\r\nBULLET8\r\nBULLET9\r\nBULLETA\r\n11\r\n16\r\n");

  const std::string usersFile = dir.ReadFile("BBS/DATA/USERS.DAT").value_or("");
  ASSERT_EQ(usersFile.size() % UserRecord::kSize, 0U);
  const std::vector<UserRecord> users = DecodeUsers(usersFile);
  ASSERT_EQ(users.size(), 40U);
  EXPECT_EQ(users[1].Name(), "Sysop");
  EXPECT_EQ(users[1].SecurityLevel(), 255);
  std::size_t deleted = 0;
  std::size_t levelMax = 0;
  std::set<char> sexes;
  for (std::size_t i = 2; i < users.size(); ++i) {
    deleted += users[i].Deleted() ? 1U : 0U;
    levelMax += users[i].SecurityLevel() == 255 ? 1U : 0U;
    sexes.insert(users[i].Sex());
    EXPECT_EQ(users[i].Phone().size(), 12U) << users[i].Name();
    EXPECT_EQ(users[i].BirthDate().size(), 8U) << users[i].Name();
  }
  EXPECT_EQ(deleted, 1U);
  EXPECT_EQ(levelMax, 1U);
  EXPECT_EQ(sexes.size(), 3U);
}

TEST(DemoProgram, SameBytesEveryTime) {
  const TempDirectory dir;
  ASSERT_EQ(RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"ONE"}}).ExitCode, 0);
  ASSERT_EQ(RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"TWO/"}}).ExitCode, 0);
  for (const std::string file : {"KORVANTA.DAT",
                                 "VOSKET.CFG",
                                 "NUMS.CFG",
                                 "DATA/USERS.DAT",
                                 "DATA/HISTORY.DAT",
                                 "DATA/LASTON.DAT",
                                 "FD/LASTCALL.FD",
                                 "FD/FD.LOG",
                                 "DATA/SHORTMSG.DAT",
                                 "SM.TXT",
                                 "CDCFG.VSK",
                                 "CD/README.TXT",
                                 "TEXT/PHOTOS.ANS",
                                 "TEXT/PHOTOS.ASC",
                                 "DATA/FBASES.DAT",
                                 "DATA/UTILS.DIR",
                                 "DATA/MODS.DIR",
                                 "DATA/EXTENDED.DAT",
                                 "FILES/MODS/techno.mod",
                                 "ALLFILE.CFG"}) {
    EXPECT_EQ(dir.ReadFile("ONE/" + file), dir.ReadFile("TWO/" + file)) << file;
  }
}

TEST(DemoProgram, NeedsADirectory) {
  const struct {
    std::vector<std::string> words;
    int exitCode;
  } cases[] = {
      {{}, 1},
      {{""}, 1},
      {{"A", "B"}, 1},
      {{"-x"}, 1},
      {{"--board"}, 1},
      // The usage asked for goes to standard output, and no directory is made.
      {{"--help"}, 0},
      {{"-h"}, 0},
  };
  for (const auto& c : cases) {
    const TempDirectory dir;
    const ProgramResult run = RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = c.words});
    const std::string what = c.words.empty() ? "(no word)" : c.words.front();
    EXPECT_EQ(run.ExitCode, c.exitCode) << what;
    const std::string& usage = c.exitCode == 0 ? run.Out : run.Err;
    EXPECT_EQ(usage.rfind("Usage: make_demo_bbs DIR", 0), 0U) << what << ": " << usage;
    EXPECT_EQ((c.exitCode == 0 ? run.Err : run.Out), "") << what;
    EXPECT_EQ(dir.ListNames(), "") << what;
  }
}

TEST(DemoProgram, VosketWritesTheTwelveBulletins) {
  const TempDirectory dir;
  ASSERT_EQ(RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"BBS"}}).ExitCode, 0);
  const ProgramResult run = RunProgram(kVosketBinary, dir.Path() / "BBS",
                                       {.Words = {"M", "C", "DLK", "DL", "ULK", "UL"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(dir.ListNames("BBS/TEXT"),
            "BULLET1.ASC BULLET1.RIP BULLET2.ASC BULLET2.RIP BULLET3.ASC BULLET3.RIP "
            "BULLET4.ASC BULLET4.RIP BULLET5.ASC BULLET5.RIP BULLET6.ASC BULLET6.RIP "
            "PHOTOS.ANS PHOTOS.ASC");
  // The SysOp's record, the deleted caller and the one at level 255 are no
  // one's competition.
  const std::string posters = dir.ReadFile("BBS/TEXT/BULLET1.ASC").value_or("");
  EXPECT_NE(posters.find("\xBA  1. Pixel Queen "), std::string::npos) << posters;
  for (const std::string absent : {"Sysop ", "Co-Sysop", "Gone Fishin"}) {
    EXPECT_EQ(posters.find(absent), std::string::npos) << absent;
  }
}

TEST(DemoProgram, ShortMessageAndCdSwapperAsTheDemoRunsThem) {
  const TempDirectory dir;
  ASSERT_EQ(RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"BBS"}}).ExitCode, 0);
  const std::string earlierMessages = dir.ReadFile("BBS/DATA/SHORTMSG.DAT").value_or("");
  ASSERT_EQ(earlierMessages.size(), 163U);
  const ProgramResult run =
      RunProgram(kVosketBinary, dir.Path() / "BBS",
                 {.Words = {"SM:5,3", "CDS"},
                  .Environment = {"VOSKET_DRIVE_D=" + (dir.Path() / "BBS" / "CD").string(),
                                  "VOSKET_LABEL_D=PHOTOS"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(run.Out.ends_with(
      "Sending to Pixel Queen > The photos CD is in the drive this week: see the CD bulletin.\n"
      "Using Drive D:\\\n"
      "Outputting to CDROM\n"
      "The Label for Drive D:\\ is > PHOTOS\n"
      "Now Generating TEXT\\CDROM.ANS\n"
      "Now Generating TEXT\\CDROM.ASC\n"))
      << run.Out;
  const std::string messages = dir.ReadFile("BBS/DATA/SHORTMSG.DAT").value_or("");
  ASSERT_EQ(messages.size(), 2U * 163U);
  EXPECT_EQ(messages.substr(0, 163), earlierMessages);
  EXPECT_EQ(messages.substr(163, 62),
            "\x3D"
            "The photos CD is in the drive this week: see the CD bulletin.");
  EXPECT_EQ(messages.substr(324), std::string("\x05\x00", 2));
  const std::vector<UserRecord> users =
      DecodeUsers(dir.ReadFile("BBS/DATA/USERS.DAT").value_or(""));
  ASSERT_EQ(users.size(), 40U);
  for (std::size_t i = 0; i < users.size(); ++i) {
    EXPECT_EQ(users[i].ShortMessageWaiting(), i == 5) << users[i].Name();
  }
  EXPECT_EQ(dir.ReadFile("BBS/TEXT/CDROM.ANS"), dir.ReadFile("BBS/TEXT/PHOTOS.ANS"));
  EXPECT_EQ(dir.ReadFile("BBS/TEXT/CDROM.ASC"), dir.ReadFile("BBS/TEXT/PHOTOS.ASC"));
}

TEST(DemoProgram, VosketWritesTheUserListings) {
  const TempDirectory dir;
  ASSERT_EQ(RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"BBS"}}).ExitCode, 0);
  EXPECT_EQ(dir.ReadFile("BBS/NUMS.CFG"),
            "555\r\n*Riverton\r\n224\r\n*Portland\r\n644\r\n641\r\n*Beaverton\r\n362\r\n"
            "*Salem\r\n344\r\n482 \r\n482\r\n*Eugene and Ashland\r\n");
  const ProgramResult run =
      RunProgram(kVosketBinary, dir.Path() / "BBS",
                 {.Words = {"NUMS", "USERS", "USER-", "USER+", "PH-", "PH+", "BDAY", "SEX"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(dir.ListNames("BBS/TEXT"),
            "A_PHONE.LST A_USER.LST BIRTHDAY.ANS BIRTHDAY.ASC BULLET9.ANS BULLET9.ASC BULLETA.ANS "
            "BULLETA.ASC PHOTOS.ANS PHOTOS.ASC R_PHONE.LST R_USER.LST USERS.LST");
  // The tests' clock stands on 7 March, ModMaster's birthday.
  const std::string birthdays = dir.ReadFile("BBS/TEXT/BIRTHDAY.ASC").value_or("");
  EXPECT_NE(birthdays.find("\r\n                      ModMaster\r\n"), std::string::npos);
  const std::string prefixes = dir.ReadFile("BBS/TEXT/BULLET9.ASC").value_or("");
  for (const std::string row : {"555 > \xDB 2\r\n", "224 > \xDB\xDB\xDB\xB2 7\r\n", "641 >  0\r\n",
                                "482  >  0\r\n", "Total Number of Users on BBS   > 37\r\n"}) {
    EXPECT_NE(prefixes.find(row), std::string::npos) << row << prefixes;
  }
  // The users' lists hold the table: no SysOp, no deleted caller, no caller at level 255.
  const std::string users = dir.ReadFile("BBS/TEXT/USERS.LST").value_or("");
  for (const std::string absent : {"Sysop ", "Co-Sysop", "Gone Fishin"}) {
    EXPECT_EQ(users.find(absent), std::string::npos) << absent;
  }
}

TEST(DemoProgram, VosketDrawsThreeWeeksOfHistory) {
  const TempDirectory dir;
  ASSERT_EQ(RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"BBS"}}).ExitCode, 0);
  EXPECT_EQ(dir.ReadFile("BBS/DATA/HISTORY.DAT").value_or("").size(), 21U * 45U);
  const ProgramResult run =
      RunProgram(kVosketBinary, dir.Path() / "BBS", {.Words = {"CG", "PG1", "PG2"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(dir.ListNames("BBS/TEXT"),
            "BULLET7.ANS BULLET7.ASC BULLET8.ANS BULLET8.ASC PHOTOS.ANS PHOTOS.ASC");
  // The calls graph ends with the day in progress; the seven-day graph, which
  // ran last, with the day before it, in 19 rows of 80 columns.
  const std::string calls = dir.ReadFile("BBS/TEXT/BULLET7.ASC").value_or("");
  EXPECT_NE(calls.find("\r\n03/07/25\xB3\xDB\xDB\xDB  9\r\n"), std::string::npos) << calls;
  const std::string week = dir.ReadFile("BBS/TEXT/BULLET8.ASC").value_or("");
  EXPECT_EQ(week.size(), 19U * 80U);
  EXPECT_NE(week.find("03/06     \xB3"), std::string::npos) << week;
}

TEST(DemoProgram, VosketRunsTheMailerWords) {
  const TempDirectory dir;
  ASSERT_EQ(RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"BBS"}}).ExitCode, 0);
  const ProgramResult run = RunProgram(kVosketBinary, dir.Path() / "BBS",
                                       {.Words = {"FD:FD\\LASTCALL.FD", "YD:FD\\FD.LOG-YESTRDAY"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("Adding Pixel Queen to FrontDoor LastCall Info now....\n"),
            std::string::npos)
      << run.Out;
  // Pixel Queen, user 5, called at 7:25 in the evening of the day of the run
  // (the 7th of March 2025 here) from 503-224-7310; the mailer's bytes 78 and
  // 79 are as they were.
  EXPECT_EQ(dir.ReadFile("BBS/FD/LASTCALL.FD"),
            std::string("\x0E") + "Pixel Queen #5" + std::string(16, '\0') + "\x16" +
                "Calls to System > 9537" + std::string(18, '\0') +
                std::string("\xF7\x01\xE0\x00\x8E\x1C\x01\x80\x0C\x48\xCB\x67", 12));
  EXPECT_EQ(dir.ListNames("BBS/TEXT"), "PHOTOS.ANS PHOTOS.ASC YESTRDAY.ANS YESTRDAY.ASC");
  const std::string plain = dir.ReadFile("BBS/TEXT/YESTRDAY.ASC").value_or("");
  EXPECT_NE(plain.find("\xB3   Human Callers                      37 \xB3"), std::string::npos)
      << plain;
}

TEST(DemoProgram, VosketRunsTheFileBaseWords) {
  const TempDirectory dir;
  ASSERT_EQ(RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"BBS"}}).ExitCode, 0);
  const std::string modules = dir.ReadFile("BBS/DATA/MODS.DIR").value_or("");
  const ProgramResult run =
      RunProgram(kVosketBinary, dir.Path() / "BBS", {.Words = {"FO:A", "FL:ALLFILE.CFG"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // ARJ241A.EXE is on disk again; QEDIT.ZIP, CHIPTUNE.MOD and MAZEWAR.ZIP are
  // gone; DSZ.ZIP was already marked; the Sysop's area is in conference B.
  EXPECT_NE(run.Out.find("Scanning > Music ^3Modules\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("The Number of Files places online is > 1\n"
                         "The Number of Files taken offline is > 3\n"
                         "Using CFG file > ALLFILE.CFG\n"
                         "Writing info to > TEXT\\ALLFILE.LST\n"),
            std::string::npos)
      << run.Out;
  EXPECT_EQ(dir.ListNames("BBS/TEXT"), "ALLFILE.LST PHOTOS.ANS PHOTOS.ASC");
  const std::string listing = dir.ReadFile("BBS/TEXT/ALLFILE.LST").value_or("");
  for (const std::string line : {"\xBA Utilities & Archivers \xBA\r\n",
                                 "PKZIP204.EXE  202k [143] Zip archiver, version 2.04g\r\n"
                                 "                        Compresses and extracts .ZIP archives\r\n"
                                 "                        Runs on any PC with DOS 3.0 or later\r\n",
                                 "TETRIX  .ZIP   35k [150] Falling blocks\r\n"
                                 "MAZEWAR .ZIP   60k [18] Maze war for two players\r\n\xCD",
                                 "Utilities & Archivers contains 5 files, 677k\r\n",
                                 "New Uploads contains 0 files, 0k\r\n"}) {
    EXPECT_NE(listing.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(listing.find("CD-ROM"), std::string::npos);

  // The demo's two modules: the first takes its title, the second a typed name.
  const ProgramResult mod = RunProgram(kVosketBinary, dir.Path() / "BBS",
                                       {.Words = {"MOD:MODS"}, .Input = "r\ne\nDeep space\n"});
  ASSERT_EQ(mod.ExitCode, 0) << mod.Err;
  EXPECT_NE(mod.Out.find("New Description : Name of Mod > space debris        \n"),
            std::string::npos)
      << mod.Out;
  const std::string updated = dir.ReadFile("BBS/DATA/MODS.DIR").value_or("");
  EXPECT_EQ(updated.size(), modules.size());
  EXPECT_NE(updated.find(std::string("\x22Name of Mod > Techno Trance\0\0\0\0\0\0\0", 35)),
            std::string::npos);
  EXPECT_NE(updated.find("\x0A"
                         "Deep space"),
            std::string::npos);
  EXPECT_EQ(dir.ListNames("BBS/DATA").find("TMP"), std::string::npos);
}

// The README's first command runs every working word on the board in one go,
// in the order scripts/demo.sh gives them, then the CD swapper, then FO and FL.
TEST(DemoProgram, VosketRunsEveryWordOfTheDemoInOneRun) {
  const TempDirectory dir;
  ASSERT_EQ(RunProgram(kMakeDemoBbsBinary, dir.Path(), {.Words = {"BBS"}}).ExitCode, 0);
  const ProgramResult run = RunProgram(kVosketBinary, dir.Path() / "BBS",
                                       {.Words = {"NUMS",
                                                  "M",
                                                  "C",
                                                  "DLK",
                                                  "DL",
                                                  "ULK",
                                                  "UL",
                                                  "CG",
                                                  "PG1",
                                                  "PG2",
                                                  "USERS",
                                                  "USER-",
                                                  "USER+",
                                                  "PH-",
                                                  "PH+",
                                                  "BDAY",
                                                  "SEX",
                                                  "FD:FD\\LASTCALL.FD",
                                                  "YD:FD\\FD.LOG-YESTRDAY",
                                                  "SM:5,3"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const ProgramResult swap =
      RunProgram(kVosketBinary, dir.Path() / "BBS",
                 {.Words = {"CDS"},
                  .Environment = {"VOSKET_DRIVE_D=" + (dir.Path() / "BBS" / "CD").string(),
                                  "VOSKET_LABEL_D=PHOTOS"}});
  ASSERT_EQ(swap.ExitCode, 0) << swap.Err;
  const ProgramResult files =
      RunProgram(kVosketBinary, dir.Path() / "BBS", {.Words = {"FO:A", "FL:ALLFILE.CFG"}});
  ASSERT_EQ(files.ExitCode, 0) << files.Err;
  EXPECT_EQ(dir.ListNames("BBS/TEXT"),
            "ALLFILE.LST A_PHONE.LST A_USER.LST BIRTHDAY.ANS BIRTHDAY.ASC BULLET1.ASC BULLET1.RIP "
            "BULLET2.ASC "
            "BULLET2.RIP BULLET3.ASC BULLET3.RIP BULLET4.ASC BULLET4.RIP BULLET5.ASC BULLET5.RIP "
            "BULLET6.ASC BULLET6.RIP BULLET7.ANS BULLET7.ASC BULLET8.ANS BULLET8.ASC BULLET9.ANS "
            "BULLET9.ASC BULLETA.ANS BULLETA.ASC CDROM.ANS CDROM.ASC PHOTOS.ANS PHOTOS.ASC "
            "R_PHONE.LST R_USER.LST USERS.LST YESTRDAY.ANS YESTRDAY.ASC");
  // The words that sort the table after the rankings still list all of it.
  const std::string users = dir.ReadFile("BBS/TEXT/USERS.LST").value_or("");
  EXPECT_EQ(std::count(users.begin(), users.end(), '\n'), 4 + 36) << users;
}

}  // namespace
}  // namespace vosket::testing
