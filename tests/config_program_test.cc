// vosket CFG answered from a script, as a SysOp's set-up script would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_bbs.h"

namespace vosket::testing {
namespace {

TEST(ConfigProgram, AnswersBecomeTheConfiguration) {
  const FixtureBbs bbs;
  // "yes" is no answer to Y/N and is asked again; empty names take the defaults.
  const ProgramResult run = bbs.Run(ProgramCall{.Words = {"CFG"},
                                                .Environment = {"NO_COLOR=1"},
                                                .Input = "yes\n"
                                                         "y\n"
                                                         "250\n"
                                                         "bull1\n"
                                                         "\n\n\n\n\n\n\n\n"
                                                         "sexbul\n"
                                                         "11\n"
                                                         "16\n"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(bbs.Read("VOSKET.CFG"),
            "Y\r\n250\r\nBULL1\r\nBULLET2\r\nBULLET3\r\nBULLET4\r\nBULLET5\r\nBULLET6\r\n"
            "BULLET7\r\nBULLET8\r\nBULLET9\r\nSEXBUL\r\n11\r\n16\r\n");
  EXPECT_NE(run.Out.find("Y/N ? yes\nPlease answer Y or N!\nY/N ? y\n"), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("That's all I need!  Thanks for using Vosket!"), std::string::npos);
  EXPECT_EQ(bbs.Dir().ListNames(), "DATA KORVANTA.DAT TEXT VOSKET.CFG");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
}

TEST(ConfigProgram, LevelIsAskedAgainUntilItIsANumberFrom0To255) {
  const FixtureBbs bbs;
  const ProgramResult run = bbs.Run(ProgramCall{.Words = {"CFG"},
                                                .Environment = {"NO_COLOR=1"},
                                                .Input = "n\n"
                                                         "abc\n"
                                                         "300\n"
                                                         " 40 \n"
                                                         "\n\n\n\n\n\n\n\n\n\n"
                                                         "11\n"
                                                         "16\n"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("Sec Level ? abc\n"
                         "Please enter a number from 0 to 255!\n"
                         "Sec Level ? 300\n"
                         "Please enter a number from 0 to 255!\n"
                         "Sec Level ?  40 \n"
                         "The Following Generate"),
            std::string::npos)
      << run.Out;
  EXPECT_EQ(bbs.Read("VOSKET.CFG").substr(0, 7), "N\r\n40\r\n");
  // The run after it reads the file it wrote.
  EXPECT_EQ(bbs.Run({"M"}).ExitCode, 0);
}

TEST(ConfigProgram, NamesAndColoursAreAskedAgainUntilTheBbsCanUseThem) {
  const FixtureBbs bbs;
  const std::string qs(300, 'Q');
  const ProgramResult run =
      bbs.Run(ProgramCall{.Words = {"CFG"},
                          .Environment = {"NO_COLOR=1"},
                          .Input = "n\n10\n"
                                   "..\\EVIL\nA B\nVERYLONGBULLETINNAME\nCON\n \n" +
                                   qs + "\nbull1\n\n\n\n\n\n\n\n\n\n" + "zz\n16\n7\n24\n17\n"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string name =
      "Please enter 1 to 8 letters, digits or !#$%&'()-@^_`{}~ but no device name!\n";
  EXPECT_NE(run.Out.find("(BULLET1) ? ..\\EVIL\n" + name + "(BULLET1) ? A B\n" + name +
                         "(BULLET1) ? VERYLONGBULLETINNAME\n" + name + "(BULLET1) ? CON\n" + name +
                         "(BULLET1) ?  \n" + name + "(BULLET1) ? " + qs + "\n" + name +
                         "(BULLET1) ? bull1\nWhat is the name of the Top Callers Bulletin ?\n"),
            std::string::npos)
      << run.Out;
  const std::string foreground = "What color do you wish to use in the foreground > ";
  const std::string background = "What color do you wish to use in the background > ";
  const std::string again =
      "Please enter two digits from 00 to 15 (one digit, as 7, is taken as 07)!\n";
  EXPECT_NE(
      run.Out.find(foreground + "zz\n" + again + foreground + "16\n" + again + foreground + "7\n"),
      std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find(background + "24\nPlease enter two digits from 16 to 23!\n" + background +
                         "17\n"),
            std::string::npos)
      << run.Out;
  EXPECT_EQ(bbs.Read("VOSKET.CFG"),
            "N\r\n10\r\nBULL1\r\nBULLET2\r\nBULLET3\r\nBULLET4\r\nBULLET5\r\nBULLET6\r\n"
            "BULLET7\r\nBULLET8\r\nBULLET9\r\nBULLETA\r\n07\r\n17\r\n");
  // The run after it writes the bulletin where the BBS looks for it.
  EXPECT_EQ(bbs.Run({"M"}).ExitCode, 0);
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "BULL1.ASC BULL1.RIP");
  EXPECT_NE(bbs.Read("TEXT/BULL1.ASC").find("|17|07"), std::string::npos);
}

TEST(ConfigProgram, InputEndingEarlyKeepsThePreviousConfiguration) {
  const FixtureBbs bbs;
  const std::string previous = bbs.Read("VOSKET.CFG");
  const ProgramResult run = bbs.Run(ProgramCall{.Words = {"CFG"}, .Input = "n\n10\nbull1\n"});
  EXPECT_EQ(run.ExitCode, 100) << run.Err;
  EXPECT_EQ(run.Err.rfind("Runtime error 100 at ", 0), 0U) << run.Err;
  EXPECT_EQ(bbs.Read("VOSKET.CFG"), previous);
  EXPECT_EQ(bbs.Dir().ListNames(), "DATA KORVANTA.DAT TEXT VOSKET.CFG");
}

TEST(ConfigProgram, HandEditedNameOutsideTheBulletinDirectoryStopsTheRunBeforeAnyWord) {
  const struct {
    std::size_t line;  // counted from 1, as the error names it
    const char* name;
    const char* why;
  } cases[] = {
      {3, "..\\EVIL", "leads out of the bulletin directory"},
      {4, R"(MENUS\..\..\EVIL)", "leads out of the bulletin directory"},
      {3, "\\EVIL", "leads out of the bulletin directory"},
      {3, "/tmp/EVIL", "leads out of the bulletin directory"},
      {5, "C:EVIL", "leads out of the bulletin directory"},
      {3, "c:\\EVIL", "leads out of the bulletin directory"},
      {3, "CON", "is a device name"},
      {6, "nul", "is a device name"},
      {12, "MENUS\\LPT1", "is a device name"},
      {9, "COM9.X", "is a device name"},
      {3, "CLOCK$", "is a device name"},
  };
  for (const auto& c : cases) {
    const FixtureBbs bbs;
    std::vector<std::string> lines = StandardConfigLines();
    lines[c.line - 1] = c.name;
    bbs.Dir().WriteFile("VOSKET.CFG", UtilityConfigFile(lines));
    const ProgramResult run = bbs.Run({"M", "C", "DLK", "DL", "ULK", "UL", "CG", "SEX"});
    EXPECT_EQ(run.ExitCode, 3) << c.name << ": " << run.Err;
    EXPECT_EQ(run.Err, "Runtime error 3 at reading VOSKET.CFG line " + std::to_string(c.line) +
                           " (\"" + c.name + "\" " + c.why + ")\n")
        << c.name;
    EXPECT_EQ(bbs.Dir().ListNames(), "DATA KORVANTA.DAT TEXT VOSKET.CFG") << c.name;
    EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "") << c.name;
  }
}

TEST(ConfigProgram, HandEditedNameInASubdirectoryOfTheBulletinDirectoryWorks) {
  const FixtureBbs bbs;
  std::vector<std::string> lines = StandardConfigLines();
  lines[2] = "MENUS\\TOP15";
  lines[3] = "console";  // holds a device name but is none
  bbs.Dir().WriteFile("VOSKET.CFG", UtilityConfigFile(lines));
  bbs.Dir().WriteFile("TEXT/MENUS/OLD.ASC", "");
  const ProgramResult run = bbs.Run({"M", "C"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(bbs.Dir().ListNames("TEXT/MENUS"), "OLD.ASC TOP15.ASC TOP15.RIP");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "MENUS console.ASC console.RIP");
}

}  // namespace
}  // namespace vosket::testing
