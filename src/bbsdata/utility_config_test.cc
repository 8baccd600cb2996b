#include "bbsdata/utility_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/text_reader.h"
#include "platform/process/run_error.h"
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
    const UtilityConfig read = ParseUtilityConfigAsWritten(file, [&lines] { ++lines; });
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

TEST(UtilityConfig, HandEditedNamesAreReadAsWritten) {
  for (const char* name : {"MENUS\\TOP15", "menus/top15", "", "bull1", "VERYLONGBULLETINNAME",
                           "A B", "...", ".\\TOP", "CONSOLE", "COM0", "LPT10", "TOP:15"}) {
    std::vector<std::string> lines(14, "");
    lines[1] = "0";
    lines[11] = name;
    std::string file;
    for (const std::string& line : lines) file += line + "\r\n";
    TextReader reader(file, "VOSKET.CFG");
    EXPECT_EQ(ParseUtilityConfigAsWritten(reader).MaleFemaleBulletin, name) << name;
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

TEST(UtilityConfig, BaseNamesTheBbsCannotOpenAreRefused) {
  const struct {
    const char* name;
    BaseNameRefusal refusal;
    std::string_view text;
  } cases[] = {
      {"BULLET1", BaseNameRefusal::None, ""},
      {"MENUS\\TOP15", BaseNameRefusal::None, ""},
      {"menus/top15", BaseNameRefusal::None, ""},
      {"BULLETINONE", BaseNameRefusal::None, ""},
      {"B\x84LLET!~", BaseNameRefusal::None, ""},
      {"COM10", BaseNameRefusal::None, ""},
      {"CONSOLE", BaseNameRefusal::None, ""},
      {"", BaseNameRefusal::Empty, "is empty"},
      {"MENUS\\", BaseNameRefusal::Empty, "has an empty part"},
      {"MENUS\\\\TOP", BaseNameRefusal::Empty, "has an empty part"},
      {"..\\EVIL", BaseNameRefusal::LeavesBulletinDirectory, "leads out of the bulletin directory"},
      {"MENUS/../../EVIL", BaseNameRefusal::LeavesBulletinDirectory,
       "leads out of the bulletin directory"},
      {"\\EVIL", BaseNameRefusal::LeavesBulletinDirectory, "leads out of the bulletin directory"},
      {"C:EVIL", BaseNameRefusal::LeavesBulletinDirectory, "leads out of the bulletin directory"},
      {"CON", BaseNameRefusal::DeviceName, "is a device name"},
      {"menus\\lpt1", BaseNameRefusal::DeviceName, "is a device name"},
      {"AUX\\TOP", BaseNameRefusal::DeviceName, "is a device name"},
      {"COM9", BaseNameRefusal::DeviceName, "is a device name"},
      {"COM9.X", BaseNameRefusal::DeviceName, "is a device name"},
      {"CLOCK$", BaseNameRefusal::DeviceName, "is a device name"},
      {"BUL*ET", BaseNameRefusal::ForbiddenCharacter,
       "holds \"*\", which DOS does not allow in a name"},
      {"BUL ET", BaseNameRefusal::ForbiddenCharacter,
       "holds a blank, which DOS does not allow in a name"},
      {"BUL\tET", BaseNameRefusal::ForbiddenCharacter,
       "holds the control character 0x09, which DOS does not allow in a name"},
      {"BULLET1.TXT", BaseNameRefusal::ForbiddenCharacter,
       "holds \".\", which DOS does not allow in a name"},
      {".\\TOP", BaseNameRefusal::ForbiddenCharacter,
       "holds \".\", which DOS does not allow in a name"},
      {"TOP:15", BaseNameRefusal::ForbiddenCharacter,
       "holds \":\", which DOS does not allow in a name"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefusedBaseName(c.name), c.refusal) << c.name;
    EXPECT_EQ(BaseNameRefusalText(c.name), c.text) << c.name;
  }
  for (const char c : std::string_view("\"*+,.:;<=>?[]|")) {
    EXPECT_EQ(RefusedBaseName("BUL" + std::string(1, c) + "ET"),
              BaseNameRefusal::ForbiddenCharacter)
        << c;
  }
}

TEST(UtilityConfig, DosCutsEachPartOfANameToEightCharacters) {
  const struct {
    const char* name;
    const char* cut;
  } cases[] = {
      {"BULLETINONE", "BULLETIN"},
      {"BULLET1", "BULLET1"},
      {"MENUSLONGER\\TOP15LONGER", "MENUSLON\\TOP15LON"},
      {"menus/bulletinone", "menus/bulletin"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DosBaseName(c.name), c.cut) << c.name;
}

/// A VOSKET.CFG whose base-name line `line` (3 to 12) holds `name`.
std::string WithName(std::size_t line, const std::string& name) {
  UtilityConfig config = DefaultUtilityConfig();
  config.*BaseNameSettings()[line - 3].Setting = name;
  return FormatUtilityConfig(config);
}

TEST(UtilityConfig, ARunRefusesOnlyTheNamesItsWordsUse) {
  const struct {
    std::size_t line;
    std::string name;
    std::vector<std::string> words;
    std::string refusal;  // the RunError's place, empty when the run goes on
  } cases[] = {
      {3,
       "BUL*ET",
       {"M"},
       R"(reading VOSKET.CFG line 3 ("BUL*ET" holds "*", which DOS does not allow in a name))"},
      {3,
       "BUL*ET",
       {"c", "m"},
       R"(reading VOSKET.CFG line 3 ("BUL*ET" holds "*", which DOS does not allow in a name))"},
      {3, "BUL*ET", {"C", "SEX", "MOD:M"}, ""},
      {10, "", {"PG2"}, R"(reading VOSKET.CFG line 10 ("" is empty))"},
      {10, "", {"pg1"}, R"(reading VOSKET.CFG line 10 ("" is empty))"},
      {10, "", {"PG"}, ""},
      {12,
       "..\\EVIL",
       {"M", "SEX"},
       R"(reading VOSKET.CFG line 12 ("..\EVIL" leads out of the bulletin directory))"},
      {11, "NUL", {"NUMS"}, R"(reading VOSKET.CFG line 11 ("NUL" is a device name))"},
      {9, "BUL ET", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextReader file(WithName(c.line, c.name), "VOSKET.CFG");
    if (c.refusal.empty()) {
      EXPECT_NO_THROW(ParseUtilityConfig(file, c.words));
      continue;
    }
    const RunError error = testing::ErrorOf([&] { ParseUtilityConfig(file, c.words); });
    EXPECT_EQ(error.Code, dos_error::kPathNotFound);
    EXPECT_EQ(error.Place, c.refusal);
  }
}

TEST(UtilityConfig, ARunWritesUnderTheNamesAsDosCutsThem) {
  TextReader file(WithName(3, "BULLETINONE"), "VOSKET.CFG");
  const UtilityConfig config = ParseUtilityConfig(file, std::vector<std::string>{"M"});
  EXPECT_EQ(config.TopPostersBulletin, "BULLETIN");
  EXPECT_EQ(config.TopCallersBulletin, "BULLET2");
}

TEST(UtilityConfig, EachBaseNameSettingNamesItsLineAndWords) {
  int line = 3;
  for (const BaseNameSetting& setting : BaseNameSettings()) {
    EXPECT_EQ(setting.Line, line++);
    EXPECT_EQ(DefaultUtilityConfig().*setting.Setting, setting.Default);
    EXPECT_FALSE(setting.Words[0].empty());
  }
  EXPECT_EQ(line, 13);
  EXPECT_TRUE(BaseNameSettings()[7].UsedBy("PG1") && BaseNameSettings()[7].UsedBy("PG2"));
  EXPECT_FALSE(BaseNameSettings()[0].UsedBy(""));
}

}  // namespace
}  // namespace vosket
