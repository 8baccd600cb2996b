#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/paths/volume_label.h"
#include "platform/windows_api.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

TEST(VolumeLabelOnWindows, AnUnmappedDriveIsThisHostsOwn) {
  // No host has every drive letter; one that is missing has no label.
  char missing = 0;
  for (char letter = 'Z'; letter >= 'D' && missing == 0; --letter) {
    const std::string root = std::string(1, letter) + ":\\";
    if (::GetDriveTypeA(root.c_str()) == DRIVE_NO_ROOT_DIR) missing = letter;
  }
  ASSERT_NE(missing, 0);
  const ScopedEnvironment drive(std::string("VOSKET_DRIVE_") + missing, std::nullopt);
  const ScopedEnvironment label(std::string("VOSKET_LABEL_") + missing, std::nullopt);
  EXPECT_EQ(VolumeLabel(missing), std::nullopt);
  const ScopedEnvironment given(std::string("VOSKET_LABEL_") + missing, "PHOTOS");
  EXPECT_EQ(VolumeLabel(missing), "PHOTOS");
}

TEST(VolumeLabelOnWindows, AFolderInsideAVolumeHasNone) {
  const TempDirectory dir;
  const ScopedEnvironment drive("VOSKET_DRIVE_R", (dir.Path() / "CD").string());
  const ScopedEnvironment label("VOSKET_LABEL_R", std::nullopt);
  std::filesystem::create_directories(dir.Path() / "CD");
  EXPECT_EQ(VolumeLabel('R'), std::nullopt);
}

}  // namespace
}  // namespace vosket
