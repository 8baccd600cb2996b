/*
 * Runs the host-path functions on Windows against real files: listing a folder, then creating,
 * replacing and reading by host path, and last writing screen bytes to a pipe. The relative names
 * reach the test's files only while the temporary directory is the current one, so TempDirectory
 * comes first in the tests that use it.
 */
#include <gtest/gtest.h>
#include <io.h>

#include <filesystem>
#include <string>

#include "platform/console/standard_output.h"
#include "platform/files/files.h"
#include "platform/paths/host_directory.h"
#include "platform/process/run_error.h"
#include "platform/windows_api.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::ScopedEnvironment;
using testing::TempDirectory;

TEST(HostPathsOnWindows, ListsTheRegularFilesByName) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/b.asc", "12345");
  dir.WriteFile("TEXT/BULLET1.ASC", "");
  dir.WriteFile("TEXT/SUB/INSIDE.ANS", "x");
  const std::vector<HostFile> files = ListHostFiles("TEXT\\");
  // SUB is left out as a folder, and INSIDE.ANS because the listing does not descend. Names sort
  // by byte value, so "B" (0x42) comes before "b" (0x62).
  ASSERT_EQ(files.size(), 2U);
  EXPECT_EQ(files[0].Name, "BULLET1.ASC");
  EXPECT_EQ(files[0].Size, 0U);
  EXPECT_EQ(files[1].Name, "b.asc");
  EXPECT_EQ(files[1].Size, 5U);
  EXPECT_GE(files[1].Modified.Year, 2024);

  const RunError missing = ErrorOf([] { ListHostFiles("NONE"); });
  EXPECT_EQ(missing.Code, dos_error::kPathNotFound);
  EXPECT_EQ(missing.Place, "reading directory NONE");
  EXPECT_EQ(ErrorOf([] { ListHostFiles("TEXT/b.asc"); }).Code, dos_error::kPathNotFound);
}

TEST(HostPathsOnWindows, AreUsedAsTypedWithoutDriveMappings) {
  TempDirectory dir(true);
  // If the temporary directory lies on C:, a host path sent through this mapping would land in a
  // folder the test never creates.
  const ScopedEnvironment drive("VOSKET_DRIVE_C", (dir.Path() / "elsewhere").string());
  dir.WriteFile("Text/BULLET1.ASC", "0123456789");
  const std::string web = (dir.Path() / "web" / "Bbs").string();
  // The first call has to create web as well as Bbs; the second finds the folder there and must
  // not throw.
  MakeHostDirectory(web + "\\");
  MakeHostDirectory(web);
  ReplaceHostFile(web + "\\index.html", "page");
  EXPECT_EQ(dir.ReadFile("web/Bbs/index.html"), "page");
  // The second argument caps the bytes read: 4 of the 10 here, while 100 gives them all.
  EXPECT_EQ(ReadWholeHostFile("Text\\BULLET1.ASC", 4), "0123");
  EXPECT_EQ(ReadWholeHostFile("Text/BULLET1.ASC", 100), "0123456789");
  // A host path's drive letter is the host's own, so no mapping is offered.
  const RunError missing = ErrorOf([&] { ReadWholeHostFile(web + "\\none.html", 100); });
  EXPECT_EQ(missing.Code, dos_error::kFileNotFound);
  EXPECT_EQ(missing.Place, "opening " + web + "\\none.html");
  EXPECT_EQ(ErrorOf([&] { MakeHostDirectory(web + "\\index.html"); }).Code,
            dos_error::kAccessDenied);
  EXPECT_EQ(ErrorOf([&] { ReplaceHostFile(web, "x"); }).Code, dos_error::kAccessDenied);
}

TEST(HostPathsOnWindows, WholeScreensGoToAPipeAsTheyAreAndWithoutEscapes) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  // The descriptor takes over writeEnd, so closing fd closes the handle too and only readEnd needs
  // CloseHandle.
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(writeEnd), 0);
  ASSERT_GE(fd, 0);
  // With NO_COLOR removed, the variable cannot be the reason for the answer below.
  const ScopedEnvironment unset("NO_COLOR", std::nullopt);
  EXPECT_FALSE(DescriptorTakesEscapes(fd));
  WriteDescriptor(fd, "\xE2\x95\x94\x1b[0m\n");
  ::_close(fd);
  char buffer[16] = {};
  DWORD got = 0;
  ASSERT_TRUE(::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr));
  EXPECT_EQ(std::string(buffer, got), "\xE2\x95\x94\x1b[0m\n");
  ::CloseHandle(readEnd);
}

}  // namespace
}  // namespace vosket
