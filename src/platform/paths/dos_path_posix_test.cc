/*
 * Runs the resolver on real folders in a temporary directory, with drives mapped through scoped
 * environment variables. Relative DOS paths depend on that directory being the current one, which
 * is why results such as "TEXT/late.asc" carry no root. The earlier tests settle spelling, drives
 * and errors; the later ones count how often a folder is listed and change folders between
 * lookups, so that a kept listing is held to what is on disk. Some trees hold names that differ
 * only in case, so the file system must tell them apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/files/files.h"
#include "platform/paths/dos_path.h"
#include "platform/process/run_error.h"
#include "support/directory_times.h"
#include "support/io_counts.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"
#include "text/upper_case.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

/// "{P}" in an expected host path stands for the test's directory.
std::string Expand(std::string text, const std::string& root) {
  // Only the first "{P}" is replaced. Text without one comes back unchanged, so relative and
  // absolute results can share a table.
  const std::size_t at = text.find("{P}");
  if (at != std::string::npos) text.replace(at, 3, root);
  return text;
}

TEST(ResolvePath, MapsDrivesAndMatchesEveryComponentInAnyCase) {
  TempDirectory dir(true);
  const std::string root = dir.Path().string();
  dir.WriteFile("c/BBS/DATA/USERS.DAT", "u");
  dir.WriteFile("c/BBS/Text/bullet1.asc", "b");
  dir.WriteFile("c/ARCHIVE/ABC.ZIP", "z");
  // The mapping ends in a slash that must not reach the result: "C:\\" is expected as {P}/c.
  ScopedEnvironment drive("VOSKET_DRIVE_C", root + "/c/");

  const struct {
    const char* dos;
    const char* host;
  } cases[] = {
      {R"(C:\BBS\DATA\USERS.DAT)", "{P}/c/BBS/DATA/USERS.DAT"},
      {R"(c:\bbs\data\users.dat)", "{P}/c/BBS/DATA/USERS.DAT"},
      {R"(C:\BBS\TEXT\BULLET1.ASC)", "{P}/c/BBS/Text/bullet1.asc"},
      {"C:/BBS/DATA/USERS.DAT", "{P}/c/BBS/DATA/USERS.DAT"},
      {"C:BBS\\DATA", "{P}/c/BBS/DATA"},
      {R"(C:\BBS\DATA\)", "{P}/c/BBS/DATA"},
      {"C:\\", "{P}/c"},
      {R"(C:\BBS\.\DATA\..\DATA\\USERS.DAT)", "{P}/c/BBS/DATA/USERS.DAT"},
      {"C:\\..\\BBS", "{P}/c/BBS"},
      {R"(C:\BBS\New\FILE.TXT)", "{P}/c/BBS/New/FILE.TXT"},
      {R"(C:\bbs\new\data\users.dat)", "{P}/c/BBS/new/data/users.dat"},
      {"C:\\ARCHIVE\\ABC     .ZIP", "{P}/c/ARCHIVE/ABC.ZIP"},
      {"C:\\archive\\abc.zip   ", "{P}/c/ARCHIVE/ABC.ZIP"},
      {"C:\\ARCHIVE.\\ABC .", "{P}/c/ARCHIVE/ABC"},
      {R"(C\BBS\DATA\USERS.DAT)", "c/BBS/DATA/USERS.DAT"},
      {R"(c\bbs\..\ARCHIVE)", "c/ARCHIVE"},
      {".", "."},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolvePath(c.dos), Expand(c.host, root)) << c.dos;
  }
  // The leading ".." is kept, and the names after it are looked up relative to it: "C" is found as
  // "c" inside the directory reached through its parent.
  const std::string parent = "..\\" + dir.Path().filename().string() + "\\C\\BBS";
  EXPECT_EQ(ResolvePath(parent), "../" + dir.Path().filename().string() + "/c/BBS");
}

// Each step of the preference has its case. "File.txt" exists as spelled; "fILE.TXT" does not, so
// the upper-case FILE.TXT wins over its two siblings; "ABC" has neither an exact nor an upper-case
// match, so Abc comes before aBC, as 'A' sorts bytewise before 'a'.
TEST(ResolvePath, PrefersTheExactSpellingThenUpperCaseThenTheFirstName) {
  TempDirectory dir(true);
  dir.WriteFile("Case/File.txt", "1");
  dir.WriteFile("Case/FILE.TXT", "2");
  dir.WriteFile("Case/file.txt", "3");
  dir.WriteFile("Two/aBC", "1");
  dir.WriteFile("Two/Abc", "2");

  const struct {
    const char* dos;
    const char* host;
  } cases[] = {
      {"CASE\\file.txt", "Case/file.txt"},
      {"CASE\\File.txt", "Case/File.txt"},
      {"CASE\\fILE.TXT", "Case/FILE.TXT"},
      {"two\\ABC", "Two/Abc"},
      {"two\\abc", "Two/Abc"},
      {"two\\aBC", "Two/aBC"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.dos), c.host) << c.dos;
}

TEST(ResolvePath, LeadingBackslashIsTheRootOfTheDriveHoldingTheCurrentDirectory) {
  TempDirectory dir(true);
  const std::string root = dir.Path().string();
  dir.WriteFile("c/BBS/DATA/USERS.DAT", "u");
  ScopedEnvironment outer("VOSKET_DRIVE_D", root);
  // E: lies inside D:, so the answer depends on the current directory. The resolver returns the
  // canonical root, so these comparisons also need a temporary path without symbolic links.
  ScopedEnvironment inner("VOSKET_DRIVE_E", root + "/c");

  EXPECT_EQ(ResolvePath("\\C\\BBS"), root + "/c/BBS");
  // Until here only D: held the current directory. Now both do, and the longer root, E:, must win:
  // "\\" moves from the root to its folder "c".
  std::filesystem::current_path(dir.Path() / "c" / "BBS");
  EXPECT_EQ(ResolvePath("\\bbs\\data\\users.dat"), root + "/c/BBS/DATA/USERS.DAT");
  EXPECT_EQ(ResolvePath("\\"), root + "/c");
}

// The one mapped drive is the BBS folder below the current directory, so it does not hold that
// directory and the walk starts at "/". The upper-cased path then makes the resolver find the
// host's spelling from the root down, which needs every folder whose spelling differs to be
// readable.
TEST(ResolvePath, LeadingBackslashOutsideEveryDriveIsTheHostRoot) {
  TempDirectory dir(true);
  dir.WriteFile("BBS/KORVANTA.DAT", "k");
  ScopedEnvironment elsewhere("VOSKET_DRIVE_C", dir.Path().string() + "/BBS");
  // The test's directory spelled in upper case from the root of the host.
  const std::string dos = "\\" + UpperCase(dir.Path().relative_path().string()) + "\\bbs";
  EXPECT_EQ(ResolvePath(dos), dir.Path().string() + "/BBS");
}

TEST(ResolvePath, UnmappedDriveIsPathNotFoundNamingTheVariable) {
  ScopedEnvironment unset("VOSKET_DRIVE_Q", std::nullopt);
  // A variable set to nothing must give the same error as one that is unset.
  ScopedEnvironment empty("VOSKET_DRIVE_R", "");
  const RunError unmapped = testing::ErrorOf([] { ResolvePath("q:\\BBS\\USERS.DAT", "opening"); });
  EXPECT_EQ(unmapped.Code, dos_error::kPathNotFound);
  // The drive is named in upper case, while the path keeps the "q:" it was given. No host path was
  // formed, so HostPath stays empty.
  EXPECT_EQ(unmapped.Place,
            "opening q:\\BBS\\USERS.DAT (drive Q: is not mapped; set VOSKET_DRIVE_Q)");
  EXPECT_EQ(unmapped.HostPath, "");
  const RunError emptyDrive = testing::ErrorOf([] { ResolvePath("R:\\X"); });
  EXPECT_EQ(emptyDrive.Code, dos_error::kPathNotFound);
  EXPECT_EQ(emptyDrive.Place, "resolving R:\\X (drive R: is not mapped; set VOSKET_DRIVE_R)");
}

TEST(ResolvePath, ADriveMappedToNoFolderIsPathNotFoundNamingTheVariable) {
  TempDirectory dir(true);
  const std::string root = dir.Path().string();
  dir.WriteFile("A_FILE", "f");
  std::filesystem::create_directories(dir.Path() / "NODISC");
  ScopedEnvironment typo("VOSKET_DRIVE_C", root + "/dso");
  // An existing file is as wrong a mapping as a missing folder, and "d:" shows that the drive
  // alone is enough to raise the error.
  ScopedEnvironment file("VOSKET_DRIVE_D", root + "/A_FILE");
  ScopedEnvironment noDisc("VOSKET_DRIVE_E", root + "/NODISC/");
  ScopedEnvironment unset("VOSKET_DRIVE_Q", std::nullopt);

  const struct {
    const char* dos;
    const char* place;
    const char* host;
  } errors[] = {
      {R"(C:\BBS\FILES\)",
       "scanning C:\\BBS\\FILES\\ (drive C: is mapped to {P}/dso, which is no folder; check "
       "VOSKET_DRIVE_C)",
       "{P}/dso"},
      {"d:",
       "scanning d: (drive D: is mapped to {P}/A_FILE, which is no folder; check VOSKET_DRIVE_D)",
       "{P}/A_FILE"},
      {"Q:\\BBS", "scanning Q:\\BBS (drive Q: is not mapped; set VOSKET_DRIVE_Q)", ""},
  };
  for (const auto& c : errors) {
    // Both entry points must give the same error, place and host path, so a caller can check a
    // drive before it does any work.
    for (const bool resolving : {true, false}) {
      const RunError error = testing::ErrorOf([&] {
        if (resolving) {
          ResolvePath(c.dos, "scanning");
        } else {
          RequireReachableDrive(c.dos, "scanning");
        }
      });
      EXPECT_EQ(error.Code, dos_error::kPathNotFound) << c.dos;
      EXPECT_EQ(error.Place, Expand(c.place, root)) << c.dos;
      EXPECT_EQ(error.HostPath, Expand(c.host, root)) << c.dos;
    }
  }
  // A mapped folder that holds nothing is a drive with no files on it, and a
  // path without a drive needs no mapping.
  EXPECT_EQ(ResolvePath("E:\\BBS\\USERS.DAT"), root + "/NODISC/BBS/USERS.DAT");
  // Only the first of these names a drive. The others must pass without any mapping, even the
  // empty path.
  for (const char* reachable : {"E:\\BBS\\USERS.DAT", R"(\BBS\FILES\)", "FILES\\", ""}) {
    EXPECT_NO_THROW(RequireReachableDrive(reachable)) << reachable;
  }
}

TEST(ResolvePath, PathWithANulIsPathNotFoundAndNeverTheShorterPath) {
  TempDirectory dir(true);
  // This is the file that the path below would reach if it were cut at its first NUL.
  dir.WriteFile("TEXT/OLD", "the SysOp's file");
  using std::string_literals::operator""s;
  // The s suffix keeps the NULs in the string; a plain literal would end at the first one and the
  // test would check nothing. The place shows the path only up to that NUL.
  const RunError error =
      testing::ErrorOf([] { ResolvePath("TEXT\\OLD\0\0\0BULLET1.ASC"s, "creating"); });
  EXPECT_EQ(error.Code, dos_error::kPathNotFound);
  EXPECT_EQ(error.Place, "creating TEXT\\OLD (the path holds a NUL character)");
  EXPECT_EQ(dir.ReadFile("TEXT/OLD"), "the SysOp's file");
}

TEST(ResolvePath, AFolderTheRunPutsManyNewFilesIntoIsListedOnce) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/OLD.ASC", "old");
  dir.WriteFile("DATA/MOVED.TMP", "moved");
  if (!testing::FoldersAreListedOnce(dir.Path() / "TEXT")) {
    GTEST_SKIP() << "this file system gives changes within one clock tick the same time, so "
                    "the folder is listed again after each of the run's own changes";
  }
  testing::LetTimesSettle();
  testing::IoCounts listings;
  // Each name is new, so each lookup would list the folder; the listing kept
  // takes in every file the run makes, and the one it renames into the folder.
  constexpr int kFiles = 200;
  for (int file = 0; file < kFiles; ++file) {
    ReplaceFile("TEXT\\NEW" + std::to_string(file) + ".ASC", "new");
  }
  RenameFile("DATA\\MOVED.TMP", "TEXT\\MOVED.ASC");
  // Asked for in lower case, neither name exists as spelled, so the answers must come from a
  // listing. With the count below at 1, that listing has to include files made after it was read.
  EXPECT_EQ(ResolvePath("text\\new199.asc"), "TEXT/NEW199.ASC");
  EXPECT_EQ(ResolvePath("text\\moved.asc"), "TEXT/MOVED.ASC");
  EXPECT_TRUE(FileExists("TEXT\\NEW1??.*"));
  EXPECT_EQ(listings.Listings("TEXT"), 1);
  // The 200 new files, OLD.ASC and MOVED.ASC make 202 entries; a leftover temporary file would
  // raise the number.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "TEXT"),
                          std::filesystem::directory_iterator()),
            kFiles + 2);
}

TEST(ResolvePath, AFolderTheRunPutsANewFileIntoAfterEachTickIsListedOnce) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/OLD.ASC", "old");
  if (!testing::FoldersAreListedOnce(dir.Path() / "TEXT")) {
    GTEST_SKIP() << "this file system gives changes within one clock tick the same time, so "
                    "the folder is listed again after each of the run's own changes";
  }
  testing::IoCounts listings;
  // Each file is the folder's first change after a tick of the clock, so its
  // time is the tick's own and no finer.
  constexpr int kFiles = 20;
  for (int file = 0; file < kFiles; ++file) {
    // The wait stands inside the loop, unlike in the test above, so that each file is written
    // after a pause of its own.
    testing::LetTimesSettle();
    ReplaceFile("TEXT\\TICK" + std::to_string(file) + ".ASC", "new");
  }
  // The last of the 20 files, numbered from 0, is asked for in lower case, so only a listing that
  // took it in can give its spelling.
  EXPECT_EQ(ResolvePath("text\\tick19.asc"), "TEXT/TICK19.ASC");
  EXPECT_EQ(listings.Listings("TEXT"), 1);
}

// The changes go through std::filesystem and streams, not through the program's own file
// functions, so the resolver has to notice them itself. When a name has gone, the result is the
// spelling asked for: "TEXT/old.asc" shows that the stale OLD.ASC was not used.
TEST(ResolvePath, SeesWhatAnotherProgramChangesInAFolderItHasListed) {
  namespace fs = std::filesystem;
  const struct {
    const char* change;
    std::function<void(const fs::path&)> made;
    const char* dos;
    const char* host;
  } cases[] = {
      {"a file added", [](const fs::path& root) { std::ofstream(root / "TEXT/late.asc") << "l"; },
       "TEXT\\LATE.ASC", "TEXT/late.asc"},
      {"a file removed", [](const fs::path& root) { fs::remove(root / "TEXT/OLD.ASC"); },
       "text\\old.asc", "TEXT/old.asc"},
      {"a file renamed into it",
       [](const fs::path& root) { fs::rename(root / "DATA/moved.tmp", root / "TEXT/moved.asc"); },
       "TEXT\\MOVED.ASC", "TEXT/moved.asc"},
      {"a file renamed out of it",
       [](const fs::path& root) { fs::rename(root / "TEXT/OLD.ASC", root / "DATA/OLD.ASC"); },
       "text\\old.asc", "TEXT/old.asc"},
      {"a folder made in it", [](const fs::path& root) { fs::create_directory(root / "TEXT/sub"); },
       "TEXT\\SUB", "TEXT/sub"},
      {"the folder replaced",
       [](const fs::path& root) {
         // The path stays the same but leads to another folder, so a listing kept under that path
         // no longer describes it.
         fs::rename(root / "TEXT", root / "GONE");
         fs::create_directory(root / "TEXT");
         std::ofstream(root / "TEXT/new.asc") << "n";
       },
       "text\\NEW.ASC", "TEXT/new.asc"},
  };
  for (const auto& c : cases) {
    // Every case starts from a new tree, as the changes would otherwise add up.
    TempDirectory dir(true);
    dir.WriteFile("TEXT/OLD.ASC", "old");
    dir.WriteFile("DATA/moved.tmp", "moved");
    // The lookup of a name not there lists the folder and keeps the listing.
    EXPECT_EQ(ResolvePath("TEXT\\MISSING.ASC"), "TEXT/MISSING.ASC") << c.change;
    EXPECT_EQ(ResolvePath("text\\old.asc"), "TEXT/OLD.ASC") << c.change;
    // No pause separates the listing from the change, so one made within the same clock tick must
    // be seen too.
    c.made(dir.Path());
    EXPECT_EQ(ResolvePath(c.dos), c.host) << c.change;
  }
}
}  // namespace
}  // namespace vosket
