// CDCFG and CDS as the SysOp runs them: the answers come from standard input,
// the CD drive is a folder mapped as D: with its label in VOSKET_LABEL_D.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture_bbs.h"

namespace vosket::testing {
namespace {

const std::string kPreparedAnsi =
    "\x1B[2J\x1B[1;36m\xC9\xCD\xCD\xBB Tonight on the CD: PHOTOS\r\n"
    "\x1B[0;37m" +
    std::string(300, '\xB0') + "\r\nno line end";
const std::string kPreparedRip =
    "!|*\r\n!|c0E\r\n!|@0A0APHOTOS\r\n!|#\r\n\x1A"
    "SAUCE00";

class CdSwapProgram : public ::testing::Test {
 protected:
  CdSwapProgram() {
    std::filesystem::create_directory(bbs_.Dir().Path() / "CD");
    bbs_.Dir().WriteFile("TEXT/PHOTOS.ANS", kPreparedAnsi);
    bbs_.Dir().WriteFile("TEXT/PHOTOS.RIP", kPreparedRip);
    bbs_.Dir().WriteFile("TEXT/CDROM.ASC", "|11last week's CD\r\n");
  }

  [[nodiscard]] std::string Drive() const {
    return "VOSKET_DRIVE_D=" + (bbs_.Dir().Path() / "CD").string();
  }

  FixtureBbs bbs_;
};

TEST_F(CdSwapProgram, SetUpThenPublish) {
  const ProgramResult setUp = bbs_.Run(ProgramCall{.Words = {"CDCFG"}, .Input = "d\ncdrom\n"});
  ASSERT_EQ(setUp.ExitCode, 0) << setUp.Err;
  EXPECT_TRUE(
      setUp.Out.ends_with("Done!\n\n"
                          "Please enter the CD ROM Drive Letter ( NO : ) > d\n"
                          "What Bulletin Name do you wish to give this > cdrom\n"
                          "That is all I need!  Thanks!\n"))
      << setUp.Out;
  EXPECT_EQ(bbs_.Read("CDCFG.VSK"), "d\r\ncdrom\r\n");

  const ProgramResult swap =
      bbs_.Run(ProgramCall{.Words = {"cds"}, .Environment = {Drive(), "VOSKET_LABEL_D=PHOTOS"}});
  ASSERT_EQ(swap.ExitCode, 0) << swap.Err;
  EXPECT_EQ(swap.Err, "");
  EXPECT_TRUE(
      swap.Out.ends_with("Done!\n\n"
                         "Using Drive d:\\\n"
                         "Outputting to CDROM\n"
                         "The Label for Drive d:\\ is > PHOTOS\n"
                         "Now Generating TEXT\\CDROM.ANS\n"
                         "Now Generating TEXT\\CDROM.RIP\n"))
      << swap.Out;
  EXPECT_EQ(bbs_.Read("TEXT/CDROM.ANS"),
            "\x1B[2J\x1B[1;36m\xC9\xCD\xCD\xBB Tonight on the CD: PHOTOS\r\n"
            "\x1B[0;37m" +
                std::string(248, '\xB0') + "\r\nno line end\r\n");
  EXPECT_EQ(bbs_.Read("TEXT/CDROM.RIP"), "!|*\r\n!|c0E\r\n!|@0A0APHOTOS\r\n!|#\r\n");
  EXPECT_EQ(bbs_.Read("TEXT/CDROM.ASC"), "|11last week's CD\r\n");
  EXPECT_EQ(bbs_.Read("TEXT/PHOTOS.ANS"), kPreparedAnsi);
  EXPECT_EQ(bbs_.Dir().ListNames("TEXT"), "CDROM.ANS CDROM.ASC CDROM.RIP PHOTOS.ANS PHOTOS.RIP");
  EXPECT_EQ(bbs_.Dir().ListNames("CD"), "");
}

TEST_F(CdSwapProgram, SetUpAsksAgainForAnswersThatWouldStopEveryNight) {
  // An empty drive, one with its colon and an empty name were written before,
  // and every CDS after them stopped with runtime error 3.
  const ProgramResult setUp =
      bbs_.Run(ProgramCall{.Words = {"CDCFG"}, .Input = "\nD:\nd\n\n..\\CDROM\ncdrom\n"});
  ASSERT_EQ(setUp.ExitCode, 0) << setUp.Err;
  const std::string drive = "Please enter the CD ROM Drive Letter ( NO : ) > ";
  const std::string driveAgain =
      "Please enter the drive's letter alone, A to Z, without the colon!\n";
  const std::string name = "What Bulletin Name do you wish to give this > ";
  const std::string nameAgain =
      "Please enter a name such as CDROM: no blanks, dots, drive or device names!\n";
  EXPECT_TRUE(setUp.Out.ends_with("Done!\n\n" + drive + "\n" + driveAgain + drive + "D:\n" +
                                  driveAgain + drive + "d\n" + name + "\n" + nameAgain + name +
                                  "..\\CDROM\n" + nameAgain + name +
                                  "cdrom\nThat is all I need!  Thanks!\n"))
      << setUp.Out;
  EXPECT_EQ(bbs_.Read("CDCFG.VSK"), "d\r\ncdrom\r\n");

  const ProgramResult swap =
      bbs_.Run(ProgramCall{.Words = {"CDS"}, .Environment = {Drive(), "VOSKET_LABEL_D=PHOTOS"}});
  EXPECT_EQ(swap.ExitCode, 0) << swap.Err;
  EXPECT_EQ(bbs_.Dir().ListNames("TEXT"), "CDROM.ANS CDROM.ASC CDROM.RIP PHOTOS.ANS PHOTOS.RIP");
}

TEST_F(CdSwapProgram, WordsAfterTheSwapperRunInTheBbsDirectory) {
  bbs_.Dir().WriteFile("CDCFG.VSK", "D\r\nCDROM\r\n");
  const ProgramResult run = bbs_.Run(
      ProgramCall{.Words = {"CDS", "M"}, .Environment = {Drive(), "VOSKET_LABEL_D=PHOTOS"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(bbs_.Dir().ListNames("TEXT"),
            "BULLET1.ASC BULLET1.RIP CDROM.ANS CDROM.ASC CDROM.RIP PHOTOS.ANS PHOTOS.RIP");
  EXPECT_EQ(bbs_.Dir().ListNames("CD"), "");
}

TEST_F(CdSwapProgram, DriveWithoutALabel) {
  bbs_.Dir().WriteFile("CDCFG.VSK", "D\r\nCDROM\r\n");
  const ProgramResult run = bbs_.Run(ProgramCall{.Words = {"CDS"}, .Environment = {Drive()}});
  ASSERT_EQ(run.ExitCode, 1) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(
      run.Out.ends_with("Outputting to CDROM\n"
                        "Drive D:\\ has no volume label!  Nothing copied!\n"))
      << run.Out;
  EXPECT_EQ(bbs_.Dir().ListNames("TEXT"), "CDROM.ASC PHOTOS.ANS PHOTOS.RIP");
}

TEST_F(CdSwapProgram, MissingSetUp) {
  const ProgramResult run =
      bbs_.Run(ProgramCall{.Words = {"CDS"}, .Environment = {Drive(), "VOSKET_LABEL_D=PHOTOS"}});
  ASSERT_EQ(run.ExitCode, 1) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(
      run.Out.ends_with("Done!\n\n"
                        "CD Swapper Configuration file not found!\n"
                        "Please Run the option CDCFG!\n"))
      << run.Out;
  EXPECT_EQ(bbs_.Dir().ListNames("TEXT"), "CDROM.ASC PHOTOS.ANS PHOTOS.RIP");
}

TEST_F(CdSwapProgram, DriveThatIsNotMappedStopsTheRun) {
  const struct {
    const char* config;
    const char* named;
  } cases[] = {
      {"E\r\nCDROM\r\n", "VOSKET_DRIVE_E"},
      {"D:\r\nCDROM\r\n", "VOSKET_DRIVE_X"},
      {"\r\nCDROM\r\n", "VOSKET_DRIVE_X"},
  };
  for (const auto& c : cases) {
    bbs_.Dir().WriteFile("CDCFG.VSK", c.config);
    const ProgramResult run = bbs_.Run(
        ProgramCall{.Words = {"CDS", "M"}, .Environment = {Drive(), "VOSKET_LABEL_D=PHOTOS"}});
    EXPECT_EQ(run.ExitCode, 3) << c.config;
    EXPECT_EQ(run.Err.rfind("Runtime error 3 at changing to ", 0), 0U) << run.Err;
    EXPECT_NE(run.Err.find(c.named), std::string::npos) << run.Err;
    EXPECT_EQ(bbs_.Dir().ListNames("TEXT"), "CDROM.ASC PHOTOS.ANS PHOTOS.RIP") << c.config;
  }
}

TEST_F(CdSwapProgram, InputEndingDuringTheSetUp) {
  bbs_.Dir().WriteFile("CDCFG.VSK", "D\r\nCDROM\r\n");
  const ProgramResult run = bbs_.Run(ProgramCall{.Words = {"CDCFG"}, .Input = "E\n"});
  EXPECT_EQ(run.ExitCode, 100) << run.Err;
  EXPECT_EQ(bbs_.Read("CDCFG.VSK"), "D\r\nCDROM\r\n");
}

}  // namespace
}  // namespace vosket::testing
