/*
 * Checks the resolver where a DOS path is almost a host path already: names keep the case they
 * were given, and the tests compare strings without creating the files they name. Mapped folders
 * are created where a test expects success, because a mapping to a missing folder is an error. DOS
 * names go in as CP437 bytes and results come out as UTF-8.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/paths/dos_path.h"
#include "platform/process/run_error.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

// u8string gives UTF-8 whatever the system's code page, but in char8_t, so its bytes are copied
// into a plain string.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

/// "{P}" in an expected host path stands for the test's directory.
std::string Expand(std::string text, const std::string& root) {
  const std::size_t at = text.find("{P}");
  if (at != std::string::npos) text.replace(at, 3, root);
  return text;
}

TEST(ResolvePathOnWindows, MappedDrivesWinAndOtherDrivesAreTheHostsOwn) {
  TempDirectory dir(true);
  const std::string root = Utf8(dir.Path());
  std::filesystem::create_directories(dir.Path() / "c");
  std::filesystem::create_directories(dir.Path() / "e");
  ScopedEnvironment drive("VOSKET_DRIVE_C", root + "\\c\\");
  // The generic form has forward slashes, and the path made from it keeps them, so the resolver
  // must turn them into backslashes itself.
  ScopedEnvironment slashes("VOSKET_DRIVE_E", Utf8(dir.Path().generic_u8string()) + "/e/");
  // "C:" alone would mean the current directory of that drive, so it has to become "C:\\". It is a
  // host path: the mapping of C: above is not applied to it, and F:\GAMES is C:\GAMES.
  ScopedEnvironment driveRoot("VOSKET_DRIVE_F", "C:");
  ScopedEnvironment unmapped("VOSKET_DRIVE_Q", std::nullopt);
  ScopedEnvironment empty("VOSKET_DRIVE_R", "");

  const struct {
    const char* dos;
    const char* host;
  } cases[] = {
      {R"(C:\BBS\DATA\USERS.DAT)", R"({P}\c\BBS\DATA\USERS.DAT)"},
      {"c:/bbs/data/users.dat", R"({P}\c\bbs\data\users.dat)"},
      {"C:BBS\\DATA\\", R"({P}\c\BBS\DATA)"},
      {"C:\\", "{P}\\c"},
      {R"(C:\..\BBS\.\DATA\..\TEXT)", R"({P}\c\BBS\TEXT)"},
      {"E:\\FILES", "{P}\\e\\FILES"},
      {"F:\\GAMES", "C:\\GAMES"},
      {"Q:\\BBS\\USERS.DAT", "Q:\\BBS\\USERS.DAT"},
      {"r:\\", "R:\\"},
      {"r:\\..\\X", "R:\\X"},
      {R"(\\SERVER\SHARE\BBS\..\DATA)", R"(\\SERVER\SHARE\DATA)"},
      {R"(\\SERVER\SHARE\..\DATA)", R"(\\SERVER\SHARE\DATA)"},
      {"DATA\\ABC     .ZIP", "DATA\\ABC.ZIP"},
      {"DATA.\\README.", "DATA\\README"},
      {R"(DATA\..\..\TEXT)", "..\\TEXT"},
      {"My Files\\Long File Name.txt  ", "My Files\\Long File Name.txt"},
      {".", "."},
      {"", ""},
  };
  // In DATA\..\..\TEXT the first ".." cancels DATA and the second, with nothing left to cancel, is
  // kept. Behind a drive or a share it is dropped at the root instead.
  for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.dos), Expand(c.host, root)) << c.dos;
}

TEST(ResolvePathOnWindows, ADriveMappedToNoFolderIsPathNotFoundNamingTheVariable) {
  TempDirectory dir(true);
  const std::string missing = Utf8(dir.Path()) + "\\NOWHERE";
  ScopedEnvironment drive("VOSKET_DRIVE_C", missing);
  const RunError error = testing::ErrorOf([] { ResolvePath("C:\\BBS\\USERS.DAT", "opening"); });
  EXPECT_EQ(error.Code, dos_error::kPathNotFound);
  EXPECT_EQ(error.Place, "opening C:\\BBS\\USERS.DAT (drive C: is mapped to " + missing +
                             ", which is no folder; check VOSKET_DRIVE_C)");
  // Without its variable a drive is the host's own, which no test can make unreachable.
  ScopedEnvironment unset("VOSKET_DRIVE_C", std::nullopt);
  EXPECT_NO_THROW(RequireReachableDrive("C:\\BBS\\USERS.DAT"));
}

TEST(ResolvePathOnWindows, Cp437NamesBecomeTheirUnicodeLetters) {
  // One CP437 byte can become two in UTF-8: 9A turns into C3 9C.
  EXPECT_EQ(ResolvePath("TEXT\\M\x9A"
                        "LLER\\CAF\x90.ASC"),
            "TEXT\\M\xC3\x9CLLER\\CAF\xC3\x89.ASC");
  EXPECT_EQ(ResolvePath("\x8E\x99\x9A.DAT"), "\xC3\x84\xC3\x96\xC3\x9C.DAT");
}

TEST(ResolvePathOnWindows, LeadingBackslashIsTheRootOfTheDriveHoldingTheCurrentDirectory) {
  TempDirectory dir(true);
  std::filesystem::create_directories(dir.Path() / "c" / "BBS");
  const std::string root = Utf8(dir.Path());
  // The mapping is spelled in another case than the current directory.
  std::string upper = root + "\\C";
  // The cast matters because std::toupper is undefined for negative values, which bytes above 7F
  // may be as plain char.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  ScopedEnvironment drive("VOSKET_DRIVE_C", upper);

  // The current directory is still outside the mapped folder, so its own drive's root applies: the
  // first three characters, such as "C:\\".
  EXPECT_EQ(ResolvePath("\\BBS\\KORVANTA.DAT"), root.substr(0, 3) + "BBS\\KORVANTA.DAT");
  std::filesystem::current_path(dir.Path() / "c" / "BBS");
  // The folder is matched in any case, but the result carries the mapping's spelling and not that
  // of the current directory.
  EXPECT_EQ(ResolvePath("\\BBS\\KORVANTA.DAT"), upper + "\\BBS\\KORVANTA.DAT");
  EXPECT_EQ(ResolvePath("\\"), upper);
}

TEST(ResolvePathOnWindows, AColonInsideAPathIsNoName) {
  const RunError error =
      testing::ErrorOf([] { ResolvePath("TEXT\\BULLET1.ASC:hidden", "creating"); });
  EXPECT_EQ(error.Code, dos_error::kPathNotFound);
  EXPECT_EQ(error.Place, "creating TEXT\\BULLET1.ASC:hidden");
}

}  // namespace
}  // namespace vosket
