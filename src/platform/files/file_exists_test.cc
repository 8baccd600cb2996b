/*
 * Checks the DOS existence test on real files, both as the free FileExists and through
 * DirectorySearch, which keeps the listing of the last directory asked about. Tables of DOS paths
 * run through both, and the two must agree although one goes to the host for a plain name and the
 * other looks it up in its listing. Further tests cover unreachable drives, which must raise an
 * error, and files that arrive after a listing was taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/process/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

TEST(FileExists, FindsAnyEntryAndMatchesWildcardsAsDos) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/BULLET1.ASC", "b");
  dir.WriteFile("TEXT/bulletin.ans", "b");
  dir.WriteFile("TEXT/.hidden", "h");
  dir.WriteFile("TEXT/README", "r");
  dir.WriteFile("TEXT/ABC.ZIP", "z");
  dir.WriteFile("DATA/FILES.DIR", "f");
  // A folder whose name has an extension: "DATA\*.DIR" and "DATA\UPLOADS.*" take folders as well
  // as files.
  std::filesystem::create_directories(dir.Path() / "DATA" / "UPLOADS.DIR");
  // Holds no entries at all, so "EMPTY\*" is true only if "." or ".." were wrongly counted as
  // entries.
  std::filesystem::create_directories(dir.Path() / "EMPTY");

  const struct {
    const char* dos;
    bool exists;
  } cases[] = {
      {"TEXT", true},
      {"text\\", true},
      {"Text\\.HIDDEN", true},
      {"TEXT\\readme", true},
      {"TEXT\\ABC     .ZIP", true},
      {"TEXT\\NOTHERE.ASC", false},
      {"DATA\\*.DIR", true},
      {"DATA\\UPLOADS.*", true},
      {"TEXT\\B?LL*", true},
      {"TEXT\\bull*.asc", true},
      {"TEXT\\*.ANS", true},
      {"TEXT\\*.TXT", false},
      {"TEXT\\README.*", true},
      {"TEXT\\READ????.*", true},
      {"TEXT\\READ?", false},
      {"TEXT\\BULLET1?.ASC", true},
      {"TEXT\\BULLET?.ASC", true},
      {"TEXT\\B?LLET.ASC", false},
      {"DATA\\F*S.DIR", true},
      {"EMPTY\\*.*", false},
      {"EMPTY\\*", false},
      {"EMPTY", true},
      {"MISSING\\*.*", false},
      {"MISSING\\FILE.DAT", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExists(c.dos), c.exists) << c.dos;
}

// "*.*" is split at its dot and each half matched apart. README gives an empty extension and
// .profile an empty base, and "*" takes an empty part too.
TEST(FileExists, StarDotStarMatchesNamesWithoutADotAndHiddenFiles) {
  TempDirectory dir(true);
  dir.WriteFile("ONE/README", "r");
  dir.WriteFile("TWO/.profile", "p");
  EXPECT_TRUE(FileExists("ONE\\*.*"));
  EXPECT_TRUE(FileExists("TWO\\*.*"));
  EXPECT_TRUE(FileExists("two\\*"));
}

TEST(DirectorySearch, AnswersAsFileExistsDoes) {
  TempDirectory dir(true);
  dir.WriteFile("FILES/ABC.ZIP", "z");
  dir.WriteFile("FILES/doom.zip", "d");
  dir.WriteFile("FILES/.hidden", "h");
  dir.WriteFile("FILES/README", "r");
  dir.WriteFile("FILES/SUB/INNER.TXT", "i");
  dir.WriteFile("TOP.ZIP", "t");

  // The listing is searched by a cleaned name: "README  .   " loses its blanks to become
  // "README.", then its last dot to become "README". An empty name or "." stands for the directory
  // itself, which no listing holds, so the search passes those on to the free FileExists.
  const struct {
    const char* dos;
    bool exists;
  } cases[] = {
      {"FILES\\ABC     .ZIP", true},
      {"files\\DOOM    .ZIP", true},
      {"FILES\\Doom.Zip", true},
      {"FILES\\.HIDDEN", true},
      {"FILES\\README", true},
      {"FILES\\README.", true},
      {"FILES\\README  .   ", true},
      {"FILES\\SUB", true},
      {"FILES\\*.ZIP", true},
      {"FILES\\D??M.*", true},
      {"FILES\\*.ARJ", false},
      {"FILES\\GONE    .ZIP", false},
      {"FILES\\", true},
      {"FILES\\.", true},
      {"FILES\\SUB\\INNER.TXT", true},
      {"FILES\\SUB\\ABC.ZIP", false},
      {"FILESABC.ZIP", false},
      {"TOP     .ZIP", true},
      {"MISSING\\ABC.ZIP", false},
  };
  // One search serves all rows, so it must list anew whenever the directory changes. A listing of
  // FILES kept too long would find ABC.ZIP in FILES\SUB.
  DirectorySearch search;
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(c.dos), c.exists) << c.dos;
    EXPECT_EQ(search.FileExists(c.dos), c.exists) << c.dos;
  }
}

TEST(DirectorySearch, ANameInADirectoryAnswersAsTheWholePathDoes) {
  TempDirectory dir(true);
  dir.WriteFile("FILES/ABC.ZIP", "z");
  dir.WriteFile("FILES/doom.zip", "d");
  dir.WriteFile("FILES/Mixed.Arj", "m");
  dir.WriteFile("FILES/TWO WORDS.TXT", "t");
  dir.WriteFile("FILES/README", "r");
  dir.WriteFile("FILES/SUB/INNER.TXT", "i");
  dir.WriteFile("FILESABC.ZIP", "f");
  dir.WriteFile("TOP.ZIP", "t");

  // A directory and a name are searched as given only when the directory ends in a separator or is
  // a bare drive, and the name holds no directory or drive of its own. Otherwise the two are
  // joined and split again: "FIL" and "ES\DOOM.ZIP" become "FILES\" and "DOOM.ZIP".
  const struct {
    const char* directory;
    const char* name;
    bool exists;
  } cases[] = {
      {"FILES\\", "ABC     .ZIP", true},  // the list's 8.3 padding
      {"FILES\\", "abc.zip", true},
      {"FILES\\", "DOOM    .ZIP", true},  // lower case on the host
      {"FILES\\", "MIXED   .ARJ", true},
      {"FILES\\", "mIxEd.aRj", true},
      {"FILES\\", "TWO WORDS.TXT", true},  // a blank inside a name stays
      {"FILES\\", "TWO     .TXT", false},
      {"FILES\\", "README.", true},
      {"FILES\\", "README  .   ", true},
      {"FILES\\", "README..", true},
      {"FILES\\", "SUB", true},
      {"FILES\\", "D??M.*", true},
      {"FILES\\", "*.LZH", false},
      {"FILES\\", "GONE    .ZIP", false},
      {"FILES\\", "", true},
      {"FILES\\", ".", true},
      {"FILES\\", "..", true},
      {"FILES\\", "SUB\\INNER.TXT", true},  // a name holding a directory
      {"FILES\\", "SUB/INNER.TXT", true},
      {"FILES\\", "SUB\\ABC.ZIP", false},
      {"FILES/", "abc.ZIP", true},
      {"FILES", "ABC.ZIP", true},  // no backslash: one name FILESABC.ZIP
      {"FILES", "\\ABC.ZIP", true},
      {"FIL", "ES\\DOOM.ZIP", true},
      {"", "TOP     .ZIP", true},
      {"", "FILES\\README", true},
      {"", "GONE.ZIP", false},
      {"MISSING\\", "ABC.ZIP", false},
  };
  DirectorySearch search;
  for (const auto& c : cases) {
    const std::string whole = std::string(c.directory) + c.name;
    EXPECT_EQ(FileExists(whole), c.exists) << whole;
    EXPECT_EQ(search.FileExistsIn(c.directory, c.name), c.exists) << c.directory << "|" << c.name;
    // A fresh search has no listing from the row before, so the answer may not depend on what was
    // asked earlier.
    EXPECT_EQ(DirectorySearch().FileExistsIn(c.directory, c.name), c.exists)
        << c.directory << "|" << c.name;
  }
}

TEST(FileExists, AnUnreachableDriveIsAnErrorAndAnEmptyMappedFolderHoldsNothing) {
  TempDirectory dir(true);
  std::filesystem::create_directories(dir.Path() / "NODISC");
  // P: leads to a folder that exists but is empty, Q: to one that was never made. Only the second
  // is unreachable.
  ScopedEnvironment noDisc("VOSKET_DRIVE_P", (dir.Path() / "NODISC").string());
  ScopedEnvironment typo("VOSKET_DRIVE_Q", (dir.Path() / "NOWHERE").string());

  for (const char* dos : {"P:\\FILES\\ABC.ZIP", "P:*.*", "P:\\"}) {
    // "P:\" names the mapped folder itself, which exists; the other two look for something inside
    // it.
    EXPECT_EQ(FileExists(dos), std::string_view(dos) == "P:\\") << dos;
    EXPECT_EQ(DirectorySearch().FileExists(dos), std::string_view(dos) == "P:\\") << dos;
  }

  std::vector<std::pair<std::string, std::string>> unreachable = {
      {"Q:\\FILES\\ABC.ZIP", "VOSKET_DRIVE_Q"}, {"q:*.*", "VOSKET_DRIVE_Q"}};
#ifndef _WIN32
  // On Windows a drive without its variable is the host's own.
  ScopedEnvironment unset("VOSKET_DRIVE_R", std::nullopt);
  unreachable.emplace_back("R:\\FILES\\ABC.ZIP", "set VOSKET_DRIVE_R");
  unreachable.emplace_back("R:\\", "set VOSKET_DRIVE_R");
#endif
  for (const auto& entry : unreachable) {
    const std::string& dos = entry.first;
    const std::string& variable = entry.second;
    DirectorySearch search;
    // The same search is asked twice on purpose. The drive is checked before the directory is
    // noted as listed, so the second call fails like the first instead of answering false from a
    // listing that was never taken.
    for (const RunError& error : {testing::ErrorOf([&] { FileExists(dos); }),
                                  testing::ErrorOf([&] { search.FileExists(dos); }),
                                  testing::ErrorOf([&] { search.FileExists(dos); })}) {
      EXPECT_EQ(error.Code, dos_error::kPathNotFound) << dos;
      // The error carries the path as the caller wrote it, lower-case drive letter included, so
      // the search has to join directory and name again for it.
      EXPECT_NE(error.Place.find("searching for " + dos), std::string::npos) << error.Place;
      EXPECT_NE(error.Place.find(variable), std::string::npos) << error.Place;
    }
  }
}

TEST(DirectorySearch, ListsEachDirectoryOnce) {
  TempDirectory dir(true);
  dir.WriteFile("FILES/ABC.ZIP", "z");
  DirectorySearch search;
  EXPECT_TRUE(search.FileExists("FILES\\ABC.ZIP"));
  // A file that arrives later is not in the listing already taken.
  dir.WriteFile("FILES/NEW.ZIP", "n");
  EXPECT_FALSE(search.FileExists("FILES\\NEW.ZIP"));
  // A name without wildcards is looked up on the host at each call, so the free function sees the
  // new file at once.
  EXPECT_TRUE(FileExists("FILES\\NEW.ZIP"));
  EXPECT_TRUE(DirectorySearch().FileExists("FILES\\NEW.ZIP"));
}

}  // namespace
}  // namespace vosket
