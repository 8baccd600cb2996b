// DOS paths from KORVANTA.DAT on a host whose BBS sits in a mounted folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "fixture_bbs.h"
#include "support/board_tree.h"
#include "support/file_base_records.h"
#include "support/record_bytes_text.h"

namespace vosket::testing {
namespace {

/// A BBS kept in lower case under drive/bbs, as a host folder mounted as C:
/// often is, whose KORVANTA.DAT names its directories on drive C:.
class MountedBbs {
 public:
  MountedBbs() {
    dir_.WriteFile("drive/bbs/korvanta.dat", MainConfigFile(R"(C:\BBS\DATA\)", R"(C:\BBS\TEXT\)"));
    dir_.WriteFile("drive/bbs/vosket.cfg", UtilityConfigFile(StandardConfigLines()));
    dir_.WriteFile("drive/bbs/data/users.dat", UsersFile(FifteenUsers()));
    std::filesystem::create_directory(dir_.Path() / "drive/bbs/text");
  }

  [[nodiscard]] const TempDirectory& Dir() const { return dir_; }
  [[nodiscard]] ProgramResult Run(const ProgramCall& call) const {
    return RunProgram(kVosketBinary, dir_.Path() / "drive/bbs", call);
  }
  [[nodiscard]] std::string DriveSetting() const {
    return "VOSKET_DRIVE_C=" + (dir_.Path() / "drive").string();
  }

 private:
  TempDirectory dir_;
};

TEST(PathsProgram, MappedDriveFindsFilesInAnyCase) {
  const MountedBbs bbs;
  const ProgramResult run =
      bbs.Run({.Words = {"M"}, .Environment = {bbs.DriveSetting(), "NO_COLOR=1"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("Now Generating > C:\\BBS\\TEXT\\BULLET1.ASC\n"), std::string::npos)
      << run.Out;
  EXPECT_EQ(bbs.Dir().ListNames("drive/bbs/text"), "BULLET1.ASC BULLET1.RIP");
  EXPECT_EQ(bbs.Dir().ListNames("drive/bbs"), "data korvanta.dat text vosket.cfg");
}

TEST(PathsProgram, UnmappedDriveNamesItsVariable) {
  const MountedBbs bbs;
  const ProgramResult run = bbs.Run({.Words = {"M"}});
  EXPECT_EQ(run.ExitCode, 3) << run.Err;
  EXPECT_EQ(run.Err.rfind("Runtime error 3 at ", 0), 0U) << run.Err;
  EXPECT_NE(run.Err.find("VOSKET_DRIVE_C"), std::string::npos) << run.Err;
  EXPECT_EQ(bbs.Dir().ListNames("drive/bbs/text"), "");
}

/// A BBS whose file areas, mailer files, file-list settings and CD drive are
/// named on drive C:, kept in the folder "drive"; its first file area, whose
/// list FO would change, is in a folder of the BBS itself.
class DriveCBbs : public FixtureBbs {
 public:
  DriveCBbs() {
    Dir().WriteFile("DATA/FBASES.DAT",
                    RecordFileBytes<FileAreaRecord>({
                        MakeArea("Local", "LOCAL", "LOCAL\\", "cA", 0),
                        MakeArea("Utilities", "UTILS", "C:\\BBS\\FILES\\UTILS\\", "cA", 1),
                        MakeArea("Mods", "MODS", "C:\\BBS\\FILES\\MODS\\", "cA", 2),
                    }));
    Dir().WriteFile("DATA/UTILS.DIR", RecordFileBytes<FileEntryRecord>({
                                          MakeEntry({.FileName = "PKZIP   .EXE"}, 1),
                                          MakeEntry({.FileName = "ARJ     .EXE"}, 2),
                                      }));
    Dir().WriteFile("DATA/LOCAL.DIR", RecordFileBytes<FileEntryRecord>({MakeEntry(
                                          {.FileName = "HERE    .TXT", .Offline = true}, 4)}));
    Dir().WriteFile("LOCAL/HERE.TXT", "h");
    Dir().WriteFile("DATA/MODS.DIR",
                    RecordFileBytes<FileEntryRecord>({MakeEntry({.FileName = "TECHNO  .MOD"}, 3)}));
    Dir().WriteFile("DATA/EXTENDED.DAT", "");
    Dir().WriteFile("CDCFG.VSK", "C\r\nCDROM\r\n");
    Dir().WriteFile("drive/BBS/FILES/UTILS/PKZIP.EXE", "z");
    Dir().WriteFile("drive/BBS/FILES/UTILS/ARJ.EXE", "a");
    Dir().WriteFile("drive/BBS/FILES/MODS/TECHNO.MOD", std::string(20, 'T'));
    Dir().WriteFile("drive/BBS/FILES.CFG", "TEXT\\FILES.LST\r\n\r\nUtilities\r\nUTILS\r\n");
    Dir().WriteFile("drive/MAILER/LASTCALL.FD", "");
    Dir().WriteFile("drive/MAILER/ACTIVITY.DAT", "");
  }

  [[nodiscard]] ProgramResult RunWith(const std::string& word, const std::string& drive) const {
    std::vector<std::string> environment = {"NO_COLOR=1"};
    if (!drive.empty()) environment.push_back("VOSKET_DRIVE_C=" + drive);
    return Run(ProgramCall{.Words = {word}, .Environment = environment, .Input = "R\n"});
  }
};

TEST(PathsProgram, EveryWordStopsOnAnUnreachableDriveBeforeChangingAnything) {
  const char* const words[] = {
      "FO:A",
      "MOD:MODS",
      "FD:C:\\MAILER\\LASTCALL.FD",
      "YD:C:\\MAILER\\ACTIVITY.DAT-YDAY",
      "FL:C:\\BBS\\FILES.CFG",
      "CDS",
  };
  const struct {
    const char* name;
    const char* drive;  // "" leaves the variable unset; {BBS} is the BBS's folder
    const char* message;
  } drives[] = {
#ifndef _WIN32
      // On Windows a drive that is not set is the host's own.
      {"unset", "", "(drive C: is not mapped; set VOSKET_DRIVE_C)"},
#endif
      {"a typing error", "{BBS}/dso",
       "(drive C: is mapped to {BBS}/dso, which is no folder; check VOSKET_DRIVE_C)"},
      {"a file", "{BBS}/CDCFG.VSK",
       "(drive C: is mapped to {BBS}/CDCFG.VSK, which is no folder; check VOSKET_DRIVE_C)"},
  };
  const DriveCBbs bbs;
  const std::string root = Utf8Path(bbs.Dir().Path());
  const auto expand = [&](std::string text) {
    const std::size_t at = text.find("{BBS}");
    if (at != std::string::npos) text.replace(at, 5, root);
    return text;
  };
  const BoardTree before = ReadTree(bbs.Dir().Path());
  for (const char* word : words) {
    for (const auto& drive : drives) {
      const ProgramResult run = bbs.RunWith(word, expand(drive.drive));
      EXPECT_EQ(run.ExitCode, 3) << word << ", " << drive.name << ": " << run.Err;
      EXPECT_EQ(run.Err.rfind("Runtime error 3 at ", 0), 0U) << word << ": " << run.Err;
      EXPECT_NE(run.Err.find(expand(drive.message)), std::string::npos)
          << word << ", " << drive.name << ": " << run.Err;
      EXPECT_TRUE(ReadTree(bbs.Dir().Path()) == before) << word << ", " << drive.name;
    }
  }
}

TEST(PathsProgram, AnEmptyMappedFolderIsADriveWithNoFilesOnIt) {
  const DriveCBbs bbs;
  std::filesystem::create_directory(bbs.Dir().Path() / "NODISC");
  const ProgramResult run = bbs.RunWith("FO:A", Utf8Path(bbs.Dir().Path() / "NODISC"));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("The Number of Files taken offline is > 3\n"), std::string::npos)
      << run.Out;
  std::vector<FileEntryRecord> offline = {MakeEntry({.FileName = "PKZIP   .EXE"}, 1),
                                          MakeEntry({.FileName = "ARJ     .EXE"}, 2)};
  for (FileEntryRecord& entry : offline) entry.SetOffline(true);
  EXPECT_EQ(bbs.Read("DATA/UTILS.DIR"), RecordFileBytes(offline));
}

}  // namespace
}  // namespace vosket::testing
