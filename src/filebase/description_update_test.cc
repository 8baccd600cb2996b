#include "filebase/description_update.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "platform/process/run_error.h"
#include "support/bbs_meanwhile.h"
#include "support/board_tree.h"
#include "support/fault_plan.h"
#include "support/file_base_records.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::AppendTo;
using testing::BbsWritesMeanwhile;
using testing::MakeArea;
using testing::MakeEntry;
using testing::RecordFileBytes;
using testing::WriteInPlace;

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

TEST_F(DescriptionUpdate, WhatTheBbsWritesMeanwhileIsKept) {
  const std::string before = RecordFileBytes(List());
  dir_.WriteFile("DATA/MODS.DIR", before);
  const std::filesystem::path list = dir_.Path() / "DATA" / "MODS.DIR";
  // After the backup and before the first description is written, the BBS
  // counts a download of the module and of the text file, and lists an upload.
  std::vector<FileEntryRecord> expected = List();
  expected[0].SetDownloadCount(700);
  expected[4].SetDownloadCount(701);
  const FileEntryRecord upload = MakeEntry({.FileName = "UPLOAD  .MOD"}, 6);
  const BbsWritesMeanwhile bbs("MODS.DIR", [&](const std::string& /*hostPath*/) {
    WriteInPlace(list, 0, testing::RawBytes(expected[0]));
    WriteInPlace(list, 4 * FileEntryRecord::kSize, testing::RawBytes(expected[4]));
    AppendTo(list, testing::RawBytes(upload));
  });
  Run({"R"});
  EXPECT_TRUE(bbs.Wrote());
  expected[0].SetDescription(kProposal);
  expected.push_back(upload);
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), RecordFileBytes(expected));
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.VSK"), before);
}

TEST_F(DescriptionUpdate, WritesOnlyTheDescriptionsItChanged) {
  // Entries of every kind, two modules among them; the second is kept.
  std::vector<FileEntryRecord> list = List();
  list.push_back(MakeEntry({.FileName = "LOWER   .MOD", .Description = "Kept"}, 6));
  dir_.WriteFile("DATA/MODS.DIR", RecordFileBytes(list));
  const std::filesystem::path path = dir_.Path() / "DATA" / "MODS.DIR";
  // While the questions are asked, the BBS changes every byte of the kept
  // entry and every byte after the description of the replaced one.
  std::vector<FileEntryRecord> expected = list;
  for (std::size_t i = 0; i < FileEntryRecord::kSize; ++i) {
    expected[5].Raw[i] = static_cast<std::uint8_t>(expected[5].Raw[i] ^ 0x5A);
    if (i >= 74) expected[0].Raw[i] = static_cast<std::uint8_t>(expected[0].Raw[i] ^ 0x5A);
  }
  const BbsWritesMeanwhile bbs("MODS.DIR", [&](const std::string& /*hostPath*/) {
    WriteInPlace(path, 0, testing::RawBytes(expected[0]));
    WriteInPlace(path, 5 * FileEntryRecord::kSize, testing::RawBytes(expected[5]));
  });
  const std::string transcript = Run({"E", "Own words", "N"});
  EXPECT_NE(transcript.find("Using file > LOWER   .MOD"), std::string::npos) << transcript;
  expected[0].SetDescription("Own words");
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), RecordFileBytes(expected));
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.VSK"), RecordFileBytes(list));
}

TEST_F(DescriptionUpdate, LeavesTheBbssTemporaryListsAlone) {
  dir_.WriteFile("DATA/MODS.DIR", RecordFileBytes(List()));
  dir_.WriteFile("DATA/DIR.TMP", "the BBS's own list being written");
  dir_.WriteFile("DATA/TEMP.DIR", "another program's list");
  // The BBS holds its DIR.TMP open, without a lock.
  const std::ifstream held(dir_.Path() / "DATA" / "DIR.TMP");
  ASSERT_TRUE(held.is_open());
  Run({"R"});
  std::vector<FileEntryRecord> expected = List();
  expected[0].SetDescription(kProposal);
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), RecordFileBytes(expected));
  EXPECT_EQ(dir_.ReadFile("DATA/DIR.TMP"), "the BBS's own list being written");
  EXPECT_EQ(dir_.ReadFile("DATA/TEMP.DIR"), "another program's list");
  EXPECT_EQ(dir_.ListNames("DATA"), "DIR.TMP FBASES.DAT MODS.DIR MODS.VSK TEMP.DIR");
}

TEST_F(DescriptionUpdate, AListCalledTempIsChangedInPlace) {
  dir_.WriteFile("DATA/FBASES.DAT", "");
  dir_.WriteFile("TECHNO.MOD", kTitle);
  dir_.WriteFile("DATA/temp.dir", RecordFileBytes(List()));
  MemoryConsole console(std::deque<std::string>{"R"});
  UpdateDescriptions(console, "DATA\\", "TEMP");
  std::vector<FileEntryRecord> expected = List();
  expected[0].SetDescription(kProposal);
  EXPECT_EQ(dir_.ReadFile("DATA/temp.dir"), RecordFileBytes(expected));
  EXPECT_EQ(dir_.ReadFile("DATA/TEMP.VSK"), RecordFileBytes(List()));
  EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT TEMP.VSK temp.dir");
}

// Each file operation in turn fails: the backup is whole, and in place
// before the first description is written; each entry of the list is old or
// new; nothing else is left in the data directory.
TEST_F(DescriptionUpdate, AFailureAtAnyStepLeavesTheBackupInPlaceBeforeAnyDescriptionChanges) {
  std::vector<FileEntryRecord> list = List();
  list.push_back(MakeEntry({.FileName = "LOWER   .MOD", .Description = "Second"}, 6));
  const std::string before = RecordFileBytes(list);
  std::vector<FileEntryRecord> expected = list;
  expected[0].SetDescription(kProposal);
  expected[5].SetDescription(kProposal);
  const std::string after = RecordFileBytes(expected);
  int n = 1;
  for (; n < 100; ++n) {
    dir_.WriteFile("DATA/MODS.DIR", before);
    dir_.WriteFile("DATA/MODS.VSK", "an older backup");
    std::optional<std::string> failed;
    int code = 0;
    {
      const testing::NthOperationFails seam(n, dos_error::kDiskWrite);
      try {
        Run({"R", "R"});
      } catch (const RunError& error) {
        code = error.Code;
      }
      failed = seam.Failed();
    }
    if (!failed) break;
    SCOPED_TRACE(*failed);
    EXPECT_EQ(code, dos_error::kDiskWrite);
    const std::string now = *dir_.ReadFile("DATA/MODS.DIR");
    EXPECT_TRUE(testing::EachEntryOneOf(now, {before, after}));
    const std::string backup = *dir_.ReadFile("DATA/MODS.VSK");
    EXPECT_TRUE(backup == "an older backup" || backup == before) << backup;
    if (now != before) {
      EXPECT_EQ(backup, before);
    }
    EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT MODS.DIR MODS.VSK");
  }
  EXPECT_GT(n, 5) << "the backup's and the list's operations";
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.DIR"), after);
  EXPECT_EQ(dir_.ReadFile("DATA/MODS.VSK"), before);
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
