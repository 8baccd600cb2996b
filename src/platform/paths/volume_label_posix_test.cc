#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/paths/volume_label.h"
#include "platform/process/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::ScopedEnvironment;

TEST(VolumeLabel, UnmappedDriveIsPathNotFound) {
  const ScopedEnvironment drive("VOSKET_DRIVE_R", std::nullopt);
  const ScopedEnvironment label("VOSKET_LABEL_R", std::nullopt);
  const RunError error = ErrorOf([] { (void)VolumeLabel('R'); });
  EXPECT_EQ(error.Code, dos_error::kPathNotFound);
  EXPECT_NE(error.Place.find("VOSKET_DRIVE_R"), std::string::npos) << error.Place;
}

/// The text of /proc/self/mountinfo; empty without /proc.
std::string MountInfo() {
  std::ifstream file("/proc/self/mountinfo");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Without /proc, the device of a mount is found by the folder's device number.
TEST(MountedBlockDevice, IsTheDeviceThatTheMountTableNames) {
  const std::optional<std::string> listed = MountSource(MountInfo(), "/");
  if (!listed || !listed->starts_with("/dev/")) {
    GTEST_SKIP() << "the root file system is not mounted from a device in /dev here";
  }
  EXPECT_EQ(MountedBlockDevice("/"), listed);
}

TEST(MountedBlockDevice, NoneForAFolderThatIsNoMountPointOrHasNoDevice) {
  const testing::TempDirectory dir;
  std::filesystem::create_directory(dir.Path() / "CD");
  EXPECT_EQ(MountedBlockDevice((dir.Path() / "CD").string()), std::nullopt);
  EXPECT_EQ(MountedBlockDevice((dir.Path() / "GONE").string()), std::nullopt);
  // /proc and /dev are file systems of no device.
  for (const char* virtualFolder : {"/proc", "/dev"}) {
    if (std::filesystem::exists(virtualFolder)) {
      EXPECT_EQ(MountedBlockDevice(virtualFolder), std::nullopt) << virtualFolder;
    }
  }
}

}  // namespace
}  // namespace vosket
