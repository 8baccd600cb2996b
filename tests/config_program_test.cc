// vosket CFG answered from a script, as a SysOp's set-up script would.

#include <gtest/gtest.h>

#include <string>

#include "fixture_bbs.h"

namespace vosket::testing {
namespace {

TEST(ConfigProgram, AnswersBecomeTheConfiguration) {
  const FixtureBbs bbs;
  // "yes" is no answer to Y/N and is asked again; empty names take the defaults.
  const ProgramResult run = bbs.Run(ProgramCall{.Words = {"CFG"},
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

TEST(ConfigProgram, InputEndingEarlyKeepsThePreviousConfiguration) {
  const FixtureBbs bbs;
  const std::string previous = bbs.Read("VOSKET.CFG");
  const ProgramResult run = bbs.Run(ProgramCall{.Words = {"CFG"}, .Input = "n\n10\nbull1\n"});
  EXPECT_EQ(run.ExitCode, 100) << run.Err;
  EXPECT_EQ(run.Err.rfind("Runtime error 100 at ", 0), 0U) << run.Err;
  EXPECT_EQ(bbs.Read("VOSKET.CFG"), previous);
  EXPECT_EQ(bbs.Dir().ListNames(), "DATA KORVANTA.DAT TEXT VOSKET.CFG");
}

}  // namespace
}  // namespace vosket::testing
