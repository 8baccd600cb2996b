#include "filebase/description_update.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "platform/run_error.h"
#include "support/file_base_records.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::MakeArea;
using testing::MakeEntry;
using testing::RecordFileBytes;

/// A title of 14 characters and its padding, as a tracker stores it.
const std::string kTitle("Techno Trance\0\0\0\0\0\0\0", 20);
const std::string kProposal = "Name of Mod > " + kTitle;

TEST(ModuleName, HasTheDotNinthAndMODInCapitals) {
  const struct {
    const char* name;
    bool module;
  } cases[] = {
      {"TECHNO  .MOD", true},   {"A       .MOD", true},
      {"TECHNO.MOD", false},    {"TECHNO  .mod", false},
      {"TECHNO  .MODX", false}, {"TECHNO  .ZIP", false},
      {"SHORT", false},         {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsModuleName(c.name), c.module) << c.name;
}

/// The MODS area in DATA\ with its modules in FILES\MODS\.
class DescriptionUpdate : public ::testing::Test {
 protected:
  DescriptionUpdate() {
    dir_.WriteFile("DATA/FBASES.DAT", RecordFileBytes<FileAreaRecord>(
                                          {MakeArea("Mods", "MODS", "OLD\\", "CA", 1),
                                           MakeArea("Utils", "UTILS", "U\\", "CA", 2),
                                           MakeArea("Mods", "MODS", "FILES\\MODS\\", "CA", 3)}));
    dir_.WriteFile("FILES/MODS/TECHNO.MOD", kTitle + "rest of the module");
    dir_.WriteFile("FILES/MODS/lower.mod", kTitle);
  }

  /// The list of one module, a name without padding, a lower-case
  /// extension, a missing module and a file that is no module.
  static std::vector<FileEntryRecord> List() {
    return {MakeEntry({.FileName = "TECHNO  .MOD", .Description = "Old text"}, 1),
            MakeEntry({.FileName = "TECHNO.MOD", .Description = "Unpadded"}, 2),
            MakeEntry({.FileName = "LOWER   .mod", .Description = "Lower"}, 3),
            MakeEntry({.FileName = "MISSING .MOD", .Description = "Missing"}, 4),
            MakeEntry({.FileName = "README  .TXT", .Description = "Text"}, 5)};
  }

  std::string Run(std::deque<std::string> answers) {
    MemoryConsole console(std::move(answers));
    UpdateDescriptions(console, "DATA\\", "MODS");
    return console.Transcript();
  }

  testing::TempDirectory dir_{true};
};

TEST_F(DescriptionUpdate, AsksAboutPresentModulesOnly) {
  const std::string before = RecordFileBytes(List());
  dir_.WriteFile("DATA/MODS.DIR", before);
  EXPECT_EQ(Run({"R"}),
            "{15}Using file > TECHNO  .MOD\n"
            "{9}Old Description : Old text\n"
            "{14}New Description : " +
                kProposal +
                "\n"
                "{10}Do you want to ({13}R{10})eplace/({13}E{10})nter Own/({13}N{10})othing "
                "(Default) ? {13}\n\n"
                "{11}Replacing MODS.DIR with Update, and renaming it MODS.VSK\n");
  std::vector<FileEntryRecord> expected = List();
  expected[0].SetDescription(kProposal);
  EXPECT_EQ(expected[0].Description().size(), 34U);
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), RecordFileBytes(expected));
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.VSK"), before);
  EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT MODS.DIR MODS.VSK");
}

TEST_F(DescriptionUpdate, EachAnswerGivesItsDescription) {
  const std::string sixty = std::string(50, 'x') + "0123456789";
  const struct {
    std::deque<std::string> answers;
    std::string description;
  } cases[] = {
      {{"r"}, kProposal},
      {{"E", "My own words"}, "My own words"},
      {{"e", sixty}, std::string(50, 'x')},
      {{"E", "abc\b\b\b"}, ""},
      {{"E", ""}, kProposal},
      {{"N"}, "Old text"},
      {{""}, "Old text"},
      {{"x"}, "Old text"},
  };
  for (const auto& c : cases) {
    dir_.WriteFile("DATA/MODS.DIR", RecordFileBytes(List()));
    Run(c.answers);
    std::vector<FileEntryRecord> expected = List();
    expected[0].SetDescription(c.description);
    EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), RecordFileBytes(expected)) << c.answers.front();
  }
}

TEST_F(DescriptionUpdate, TypingADescriptionShowsTheLineInput) {
  dir_.WriteFile("DATA/MODS.DIR", RecordFileBytes(List()));
  const std::string transcript = Run({"E", "Hi"});
  EXPECT_NE(transcript.find("(Default) ? {13}\n\n"
                            "{15}Please Enter A New Description (50 Max) : \n" +
                            std::string(50, '-') +
                            "\n"
                            "{14}H{14}i \n\n"
                            "{11}Replacing"),
            std::string::npos)
      << transcript;
}

TEST_F(DescriptionUpdate, TheBackupIsAlwaysThePreviousVersion) {
  const std::string first = RecordFileBytes(List());
  dir_.WriteFile("DATA/MODS.DIR", first);
  dir_.WriteFile("DATA/MODS.VSK", "an older backup");
  Run({"E", "First"});
  const std::string afterFirst = *dir_.ReadFile("DATA/MODS.DIR");
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.VSK"), first);
  Run({"E", "Second"});
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.VSK"), afterFirst);
  EXPECT_NE(dir_.ReadFile("DATA/MODS.DIR"), afterFirst);
  EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT MODS.DIR MODS.VSK");
}

TEST_F(DescriptionUpdate, AListWithoutModulesIsStillRewrittenAndBackedUp) {
  const std::string list =
      RecordFileBytes<FileEntryRecord>({MakeEntry({.FileName = "README  .TXT"})});
  dir_.WriteFile("DATA/MODS.DIR", list);
  EXPECT_EQ(Run({}), "{11}Replacing MODS.DIR with Update, and renaming it MODS.VSK\n");
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), list);
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.VSK"), list);
}

TEST_F(DescriptionUpdate, WithoutAnAreaNamesAreTakenFromTheCurrentDirectory) {
  dir_.WriteFile("DATA/FBASES.DAT", "");
  dir_.WriteFile("TECHNO.MOD", kTitle);
  dir_.WriteFile("DATA/MODS.DIR", RecordFileBytes(List()));
  EXPECT_NE(Run({"R"}).find("Using file > TECHNO  .MOD\n"), std::string::npos);
  std::vector<FileEntryRecord> expected = List();
  expected[0].SetDescription(kProposal);
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), RecordFileBytes(expected));
}

TEST_F(DescriptionUpdate, ShortModuleStopsTheRunWithTheListUntouched) {
  dir_.WriteFile("FILES/MODS/TECHNO.MOD", "19 bytes of a title");
  const std::string list = RecordFileBytes(List());
  dir_.WriteFile("DATA/MODS.DIR", list);
  const RunError error = testing::ErrorOf([&] { Run({"R"}); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading FILES\\MODS\\TECHNO  .MOD");
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), list);
  EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT MODS.DIR");
}

TEST_F(DescriptionUpdate, InputEndingStopsTheRunWithTheListUntouched) {
  const std::string list = RecordFileBytes(List());
  dir_.WriteFile("DATA/MODS.DIR", list);
  EXPECT_EQ(testing::ErrorOf([&] { Run({"E"}); }).Code, dos_error::kReadPastEnd);
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), list);
  EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT MODS.DIR");
}

TEST_F(DescriptionUpdate, FailedBackupLeavesTheListAsItWas) {
  const std::string list = RecordFileBytes(List());
  dir_.WriteFile("DATA/MODS.DIR", list);
  dir_.WriteFile("DATA/MODS.VSK/in the way", "");
  const RunError error = testing::ErrorOf([&] { Run({"R"}); });
  EXPECT_EQ(error.Code, dos_error::kAccessDenied);
  EXPECT_EQ(error.Place, "creating DATA\\MODS.VSK");
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), list);
  EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT MODS.DIR MODS.VSK");
}

}  // namespace
}  // namespace vosket
