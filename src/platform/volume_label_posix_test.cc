#include <gtest/gtest.h>

#include <string>

#include "platform/run_error.h"
#include "platform/volume_label.h"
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

}  // namespace
}  // namespace vosket
