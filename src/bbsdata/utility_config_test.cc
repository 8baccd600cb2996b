#include "bbsdata/utility_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_error.h"
#include "platform/text_reader.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

constexpr const char* kDefaultsFile =
    "\r\n0\r\nBULLET1\r\nBULLET2\r\nBULLET3\r\nBULLET4\r\nBULLET5\r\nBULLET6\r\n"
    "BULLET7\r\nBULLET8\r\nBULLET9\r\nBULLETA\r\n\r\n\r\n";

UtilityConfig EverySettingDifferent() {
  UtilityConfig config;
  config.PauseFlag = "Y";
  config.ExcludedSecurityLevel = 7;
  config.TopPostersBulletin = "L3";
  config.TopCallersBulletin = "L4";
  config.TopDownloadersKBulletin = "L5";
  config.TopDownloadersBulletin = "L6";
  config.TopUploadersKBulletin = "L7";
  config.TopUploadersBulletin = "L8";
  config.CallsGraphBulletin = "L9";
  config.UsageGraphBulletin = "L10";
  config.PhoneNumbersBulletin = "L11";
  config.MaleFemaleBulletin = "L12\x84";
  config.ForegroundColour = "1f";
  config.BackgroundColour = " 17";
  return config;
}

TEST(UtilityConfig, FormatWritesTheFourteenLinesInOrder) {
  EXPECT_EQ(FormatUtilityConfig(EverySettingDifferent()),
            "Y\r\n7\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9\r\nL10\r\nL11\r\nL12\x84\r\n"
            "1f\r\n 17\r\n");
  EXPECT_EQ(FormatUtilityConfig(DefaultUtilityConfig()), kDefaultsFile);
}

TEST(UtilityConfig, WhatIsFormattedReadsBackTheSame) {
  for (const int level : {0, 9, 250, 255}) {
    UtilityConfig config = EverySettingDifferent();
    config.ExcludedSecurityLevel = static_cast<std::uint8_t>(level);
    TextReader file(FormatUtilityConfig(config), "VOSKET.CFG");
    int lines = 0;
    const UtilityConfig read = ParseUtilityConfig(file, [&lines] { ++lines; });
    EXPECT_EQ(lines, 14);
    EXPECT_EQ(FormatUtilityConfig(read), FormatUtilityConfig(config)) << level;
    EXPECT_EQ(read.ExcludedSecurityLevel, level);
    EXPECT_EQ(read.BackgroundColour, " 17");
  }
}

TEST(UtilityConfig, SecurityLevelIsADecimalNumberFrom0To255) {
  const struct {
    const char* text;
    LevelProblem problem;
    int level;
  } cases[] = {
      {"0", LevelProblem::None, 0},
      {"250", LevelProblem::None, 250},
      {"255", LevelProblem::None, 255},
      {"+12", LevelProblem::None, 12},
      {"-0", LevelProblem::None, 0},
      {"007", LevelProblem::None, 7},
      {"256", LevelProblem::OutsideRange, 0},
      {"-1", LevelProblem::OutsideRange, 0},
      {"99999999999999999999", LevelProblem::OutsideRange, 0},
      {"", LevelProblem::NotANumber, 0},
      {"-", LevelProblem::NotANumber, 0},
      {"abc", LevelProblem::NotANumber, 0},
      {"25x", LevelProblem::NotANumber, 0},
      {" 25", LevelProblem::NotANumber, 0},
      {"2 5", LevelProblem::NotANumber, 0},
      {"0x10", LevelProblem::NotANumber, 0},
  };
  for (const auto& c : cases) {
    const LevelReading reading = ReadSecurityLevel(c.text);
    EXPECT_EQ(reading.Problem, c.problem) << '"' << c.text << '"';
    EXPECT_EQ(reading.Level, c.level) << '"' << c.text << '"';
  }
}

TEST(UtilityConfig, HandEditedNamesThatStayInTheBulletinDirectoryAreReadAsWritten) {
  for (const char* name : {"MENUS\\TOP15", "menus/top15", "", "bull1", "VERYLONGBULLETINNAME",
                           "A B", "...", ".\\TOP", "CONSOLE", "COM0", "LPT10", "TOP:15"}) {
    std::vector<std::string> lines(14, "");
    lines[1] = "0";
    lines[11] = name;
    std::string file;
    for (const std::string& line : lines) file += line + "\r\n";
    TextReader reader(file, "VOSKET.CFG");
    EXPECT_EQ(ParseUtilityConfig(reader).MaleFemaleBulletin, name) << name;
  }
}

TEST(UtilityConfig, SaveReplacesTheFile) {
  testing::TempDirectory directory(true);
  directory.WriteFile("vosket.cfg", "an older and much longer file\r\n");
  SaveUtilityConfig(DefaultUtilityConfig());
  EXPECT_EQ(directory.ReadFile("vosket.cfg"), kDefaultsFile);
  EXPECT_EQ(directory.ListNames(), "vosket.cfg");
  EXPECT_EQ(testing::ErrorOf([] { SaveUtilityConfig({}, "NODIR\\VOSKET.CFG"); }).Code,
            dos_error::kPathNotFound);
}

}  // namespace
}  // namespace vosket

namespace vosket {
namespace {

TEST(UtilityConfig, HandEditedBaseNamesThatLeaveTheBulletinDirectoryOrNameADeviceAreRefused) {
  const struct {
    const char* name;
    BaseNameRefusal refusal;
  } cases[] = {
      {"BULLET1", BaseNameRefusal::None},
      {"MENUS\\TOP15", BaseNameRefusal::None},
      {"", BaseNameRefusal::None},
      {"..\\EVIL", BaseNameRefusal::LeavesBulletinDirectory},
      {"MENUS/../../EVIL", BaseNameRefusal::LeavesBulletinDirectory},
      {"\\EVIL", BaseNameRefusal::LeavesBulletinDirectory},
      {"C:EVIL", BaseNameRefusal::LeavesBulletinDirectory},
      {"CON", BaseNameRefusal::DeviceName},
      {"menus\\lpt1", BaseNameRefusal::DeviceName},
      {"COM9", BaseNameRefusal::DeviceName},
      {"CLOCK$", BaseNameRefusal::DeviceName},
      {"COM10", BaseNameRefusal::None},
      {"CONSOLE", BaseNameRefusal::None},
  };
  for (const auto& c : cases) EXPECT_EQ(RefusedBaseName(c.name), c.refusal) << c.name;
}

}  // namespace
}  // namespace vosket
