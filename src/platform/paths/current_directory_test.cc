#include "platform/paths/current_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/process/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::ScopedEnvironment;
using testing::TempDirectory;

TEST(CurrentDirectory, ChangesToTheDriveAndBack) {
  const TempDirectory home(true);
  const TempDirectory cd;
  const ScopedEnvironment drive("VOSKET_DRIVE_R", cd.Path().string());
  SavedDirectory saved = SavedDirectory::Remember();
  ChangeToDriveRoot("r");
  EXPECT_EQ(std::filesystem::current_path(), cd.Path());
  saved.Restore();
  EXPECT_EQ(std::filesystem::current_path(), home.Path());
}

TEST(CurrentDirectory, GoesBackWhenTheRunStops) {
  const TempDirectory home(true);
  const TempDirectory cd;
  const ScopedEnvironment drive("VOSKET_DRIVE_R", cd.Path().string());
  {
    const SavedDirectory saved = SavedDirectory::Remember();
    ChangeToDriveRoot("R");
    EXPECT_EQ(std::filesystem::current_path(), cd.Path());
  }
  EXPECT_EQ(std::filesystem::current_path(), home.Path());
}

TEST(CurrentDirectory, WhatNamesNoDriveIsPathNotFound) {
  const TempDirectory home(true);
  const ScopedEnvironment mapped("VOSKET_DRIVE_R", home.Path().string());
  const ScopedEnvironment unmapped("VOSKET_DRIVE_Q", std::nullopt);
  const ScopedEnvironment missing("VOSKET_DRIVE_M", (home.Path() / "no-such-folder").string());
  const struct {
    const char* letter;
    const char* named;
  } cases[] = {
      {"", "VOSKET_DRIVE_X"},   {"R:", "VOSKET_DRIVE_X"},
      {"RR", "VOSKET_DRIVE_X"}, {"1", "VOSKET_DRIVE_X"},
      {" ", "VOSKET_DRIVE_X"},  {"Q", "VOSKET_DRIVE_Q"},
      {"q", "VOSKET_DRIVE_Q"},  {"M", "M:\\"},
  };
  for (const auto& c : cases) {
    const RunError error = ErrorOf([&c] { ChangeToDriveRoot(c.letter); });
    EXPECT_EQ(error.Code, dos_error::kPathNotFound) << c.letter;
    EXPECT_NE(error.Place.find(c.named), std::string::npos) << c.letter << ": " << error.Place;
    EXPECT_EQ(std::filesystem::current_path(), home.Path()) << c.letter;
  }
}

}  // namespace
}  // namespace vosket
