/*
 * Checks which entries of a host folder are listed, in what order and with what facts, and the
 * error for a path that is no folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/paths/host_directory.h"
#include "platform/process/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::TempDirectory;

TEST(HostDirectory, ListsTheRegularFilesByName) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/b.asc", "12345");
  dir.WriteFile("TEXT/BULLET1.ASC", "");
  dir.WriteFile("TEXT/SUB/INSIDE.ANS", "x");
  // A link to nothing must be left out without failing the whole listing.
  std::filesystem::create_symlink("nowhere", dir.Path() / "TEXT" / "LOST.ANS");
  const std::vector<HostFile> files = ListHostFiles("TEXT/");
  ASSERT_EQ(files.size(), 2U);
  // Bytewise order puts 'B' before 'b'.
  EXPECT_EQ(files[0].Name, "BULLET1.ASC");
  EXPECT_EQ(files[0].Size, 0U);
  EXPECT_EQ(files[1].Name, "b.asc");
  EXPECT_EQ(files[1].Size, 5U);
  EXPECT_GE(files[1].Modified.Year, 2024);

  const RunError missing = ErrorOf([] { ListHostFiles("NONE"); });
  EXPECT_EQ(missing.Code, dos_error::kPathNotFound);
  EXPECT_EQ(missing.Place, "reading directory NONE");
  // An existing file counts as a missing directory, not as an unreadable one.
  EXPECT_EQ(ErrorOf([] { ListHostFiles("TEXT/b.asc"); }).Code, dos_error::kPathNotFound);
}

}  // namespace
}  // namespace vosket
