// DOS paths from KORVANTA.DAT on a host whose BBS sits in a mounted folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixture_bbs.h"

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

}  // namespace
}  // namespace vosket::testing
