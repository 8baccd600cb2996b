/*
 * Runs ReplaceListFile on real files in a temporary current directory and checks the list, the
 * backup and the names left in DATA. Paths go in with backslashes and upper case while results are
 * read back under their host names, so the path mapping is exercised too. The failure tests
 * provoke genuine system errors instead of simulating them.
 */
#include "filebase/list_file_replacement.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/run_error.h"
#include "support/file_base_records.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::MakeEntry;
using testing::RecordFileBytes;

// The same count gives the same records, so a test can call this again to build the bytes it
// expects.
std::vector<FileEntryRecord> Entries(std::size_t count) {
  std::vector<FileEntryRecord> entries;
  for (std::size_t i = 0; i < count; ++i) {
    entries.push_back(
        MakeEntry({.FileName = "FILE" + std::to_string(i) + ".ZIP"}, static_cast<unsigned>(i)));
  }
  return entries;
}

TEST(ListFileReplacement, TheTemporaryFileTakesTheListsPlace) {
  const testing::TempDirectory dir(true);
  dir.WriteFile("DATA/files.dir", "old");
  dir.WriteFile("DATA/TEMP.DIR", "left over from an older run");
  // The list is found despite the difference in case and keeps its lower-case host name; the stale
  // TEMP.DIR must not survive in any form.
  ReplaceListFile("DATA\\FILES.DIR", "DATA\\TEMP.DIR", Entries(2));
  EXPECT_EQ(dir.ReadFile("DATA/files.dir"), RecordFileBytes(Entries(2)));
  EXPECT_EQ(dir.ListNames("DATA"), "files.dir");

  // No records means an empty list file, not a removed one.
  ReplaceListFile("DATA\\FILES.DIR", "DATA\\TEMP.DIR", {});
  EXPECT_EQ(dir.ReadFile("DATA/files.dir"), "");
}

TEST(ListFileReplacement, TheBackupIsThePreviousVersion) {
  const testing::TempDirectory dir(true);
  dir.WriteFile("DATA/MODS.DIR", "previous");
  dir.WriteFile("DATA/MODS.VSK", "older");
  ReplaceListFile("DATA\\MODS.DIR", "DATA\\DIR.TMP", Entries(1),
                  ListBackup{"DATA\\MODS.VSK", "previous"});
  EXPECT_EQ(dir.ReadFile("DATA/MODS.DIR"), RecordFileBytes(Entries(1)));
  EXPECT_EQ(dir.ReadFile("DATA/MODS.VSK"), "previous");
  EXPECT_EQ(dir.ListNames("DATA"), "MODS.DIR MODS.VSK");
}

TEST(ListFileReplacement, AListNamedAsTheTemporaryFileIsNotTruncated) {
  const testing::TempDirectory dir(true);
  dir.WriteFile("DATA/temp.dir", RecordFileBytes(Entries(3)));
  // Three records shrink to two, so bytes left from the old version would show.
  ReplaceListFile("DATA\\TEMP.DIR", "DATA\\TEMP.DIR", Entries(2));
  EXPECT_EQ(dir.ReadFile("DATA/temp.dir"), RecordFileBytes(Entries(2)));
  EXPECT_EQ(dir.ListNames("DATA"), "temp.dir");
}

TEST(ListFileReplacement, FailedWriteLeavesTheListAndNoTemporaryFile) {
  const testing::TempDirectory dir(true);
  dir.WriteFile("DATA/FILES.DIR", "previous");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again afterwards. Ten records have to
  // exceed these 1000 bytes for the write to fail.
  small.rlim_cur = 1000;
  // By default SIGXFSZ ends the process; when it is ignored, the write returns an error instead.
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunError error =
      testing::ErrorOf([] { ReplaceListFile("DATA\\FILES.DIR", "DATA\\TEMP.DIR", Entries(10)); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(error.Code, dos_error::kDiskWrite);
  EXPECT_EQ(dir.ReadFile("DATA/FILES.DIR"), "previous");
  EXPECT_EQ(dir.ListNames("DATA"), "FILES.DIR");
}

TEST(ListFileReplacement, ListThatCannotBeReplacedIsLeftAsItWas) {
  const testing::TempDirectory dir(true);
  // A folder with something in it where the list should be.
  dir.WriteFile("DATA/FILES.DIR/inside", "kept");
  // A file cannot be renamed over a directory, so the failure comes at the commit, after the
  // records have been written.
  const RunError error =
      testing::ErrorOf([] { ReplaceListFile("DATA\\FILES.DIR", "DATA\\TEMP.DIR", Entries(1)); });
  EXPECT_EQ(error.Code, dos_error::kAccessDenied);
  EXPECT_EQ(dir.ReadFile("DATA/FILES.DIR/inside"), "kept");
  EXPECT_EQ(dir.ListNames("DATA"), "FILES.DIR");
}

TEST(ListFileReplacement, FailedRenameLeavesTheListAndNoTemporaryFile) {
  const testing::TempDirectory dir(true);
  dir.WriteFile("DATA/FILES.DIR", "previous");
  // A temporary file on another file system cannot be renamed over the list.
  const std::filesystem::path other = "/dev/shm";
  struct stat here {};
  struct stat there {};
  // Without a second file system the rename would succeed and the test would prove nothing, so it
  // is skipped.
  if (::stat(other.c_str(), &there) != 0 || ::stat(dir.Path().c_str(), &here) != 0 ||
      here.st_dev == there.st_dev) {
    GTEST_SKIP() << "no second file system at " << other;
  }
  // The temporary directory's own name keeps the file apart from those of other runs, as /dev/shm
  // is shared.
  const std::filesystem::path temporary = other / ("vosket-" + dir.Path().filename().string());
  const RunError error =
      testing::ErrorOf([&] { ReplaceListFile("DATA\\FILES.DIR", temporary.string(), Entries(3)); });
  EXPECT_EQ(error.Code, dos_error::kAccessDenied);
  EXPECT_EQ(error.Place, "writing DATA\\FILES.DIR");
  EXPECT_EQ(dir.ReadFile("DATA/FILES.DIR"), "previous");
  EXPECT_EQ(dir.ListNames("DATA"), "FILES.DIR");
  // This file lies outside DATA, so the listing above cannot show whether it was removed.
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

}  // namespace
}  // namespace vosket
