// vosket --check on the demo board: what it finds, and that it changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "demo_bbs.h"
#include "support/board_tree.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

/// True when one line of `text` holds every piece.
bool HasLineWith(const std::string& text, const std::vector<std::string>& pieces) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    bool all = true;
    for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
    if (all) return true;
  }
  return false;
}

/// Gives area 0 of FBASES.DAT (Utilities) another download path.
void SetFirstDownloadPath(const fs::path& root, const std::string& path) {
  std::fstream file(root / "DATA" / "FBASES.DAT", std::ios::in | std::ios::out | std::ios::binary);
  constexpr std::streamoff kDownloadPathOffset = 54;
  file.seekp(kDownloadPathOffset);
  file.put(static_cast<char>(path.size()));
  file.write(path.data(), static_cast<std::streamsize>(path.size()));
}

void TakeOwnerWrite(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

constexpr std::size_t kUserRecord = 1567;

#ifdef _WIN32
// On Windows a drive without its variable is the host's own drive, and
// Windows itself ignores the read-only attribute of a folder.
constexpr const char* kUnmappedDriveFinding = "no such folder";
constexpr bool kFoldersReadOnly = false;
#else
constexpr const char* kUnmappedDriveFinding = "VOSKET_DRIVE_C";
constexpr bool kFoldersReadOnly = true;
#endif

TEST(BoardCheckProgram, ReportsEveryProblemOfTheBoardAndChangesNothing) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::vector<std::string> words;
    bool unsetDriveC;
    int exitCode;
    std::vector<std::vector<std::string>> lines;  // each: pieces of one line of the table
  } cases[] = {
      {"the demo board as it is",
       {},
       {},
       false,
       0,
       {{"ok", "user records", "DATA\\USERS.DAT", "present, 40 records"},
        {"ok", "CD drive D:", "present"},
        {"note", "file list of area CD-ROM Shelf", "no list file"},
        {"would find everything it needs."}}},
      {"an area on a drive without its variable",
       [](const fs::path& root) { SetFirstDownloadPath(root, "C:\\BBS\\FILES\\UTILS\\"); },
       {"FO:A"},
       true,
       1,
       {{"PROBLEM", "download folder of area Utilities & Archivers", "C:\\BBS\\FILES\\UTILS\\",
         kUnmappedDriveFinding},
        {"ok", "file list of area Games", "present, 3 records"},
        {"would not find everything: 1 problem above."}}},
      {"a drive mapped to a folder that does not exist",
       [](const fs::path& root) { SetFirstDownloadPath(root, "C:\\BBS\\FILES\\UTILS\\"); },
       {"FO:A", "M"},
       false,
       1,
       {{"PROBLEM", "download folder of area Utilities & Archivers", "which is no folder",
         "VOSKET_DRIVE_C"}}},
      {"one list file missing",
       [](const fs::path& root) { fs::remove(root / "DATA" / "GAMES.DIR"); },
       {"FO:A"},
       false,
       0,
       {{"note", "file list of area Games", "DATA\\GAMES.DIR", "no list file"}}},
      {"a partial last user record",
       [](const fs::path& root) {
         fs::resize_file(root / "DATA" / "USERS.DAT", kUserRecord * 40 + 100);
       },
       {"M", "BDAY"},
       false,
       0,
       {{"note", "user records", "40 records and a partial last record of 100 bytes"},
        {"would find everything it needs."}}},
      {"fewer than two user records",
       [](const fs::path& root) { fs::resize_file(root / "DATA" / "USERS.DAT", kUserRecord + 5); },
       {"M"},
       false,
       1,
       {{"PROBLEM", "user records", "1 record, fewer than the 2"}}},
      {"a read-only bulletin directory",
       [](const fs::path& root) { TakeOwnerWrite(root / "TEXT"); },
       {"M", "C"},
       false,
       1,
       {{"PROBLEM", "bulletin directory", "TEXT\\", "read-only"},
        {"would not find everything: 1 problem above."}}},
      {"a read-only bulletin and an unknown word",
       [](const fs::path& root) {
         std::ofstream(root / "TEXT" / "BULLET1.ASC") << "old";
         TakeOwnerWrite(root / "TEXT" / "BULLET1.ASC");
       },
       {"M", "CALLERS", "FO:"},
       false,
       1,
       {{"PROBLEM", "Top 15 message posters bulletin", "TEXT\\BULLET1.ASC", "read-only"},
        {"PROBLEM", "CALLERS", "no command word"},
        {"PROBLEM", "FO needs its parameter: FO:{conf}"},
        {"would not find everything: 3 problems above."}}},
      {"a base name that leaves the bulletin directory",
       [](const fs::path& root) {
         std::ofstream(root / "VOSKET.CFG", std::ios::binary)
             << "N\r\n255\r\n.."
                "\\EVIL\r\nCON\r\nB3\r\nB4\r\nB5\r\nB6\r\nB7\r\nB8\r\nB9\r\nBA\r\n07\r\n16\r\n";
       },
       {"M"},
       false,
       1,
       {{"PROBLEM", "VOSKET.CFG line 3 (..\\EVIL)", "leaves the bulletin directory"},
        {"PROBLEM", "VOSKET.CFG line 4 (CON)", "device name"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!kFoldersReadOnly && std::string_view(c.name) == "a read-only bulletin directory") continue;
    const DemoBbs bbs;
    if (c.change) c.change(bbs.Root());
    const BoardTree before = ReadTree(bbs.Root());
    std::vector<std::string> words = {"--check"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    std::vector<std::string> environment = {
        "NO_COLOR=1", "VOSKET_DRIVE_D=" + Utf8Path(bbs.Root() / "CD"), "VOSKET_LABEL_D=PHOTOS"};
    if (!c.unsetDriveC) environment.push_back("VOSKET_DRIVE_C=" + Utf8Path(bbs.Root() / "NOWHERE"));
    const ProgramResult run = bbs.Run({.Words = words, .Environment = environment});
    EXPECT_EQ(run.ExitCode, c.exitCode) << run.Out << run.Err;
    EXPECT_EQ(run.Err, "");
    for (const auto& pieces : c.lines) EXPECT_TRUE(HasLineWith(run.Out, pieces)) << run.Out;
    EXPECT_EQ(run.Out.find('\x1B'), std::string::npos);
    EXPECT_TRUE(ReadTree(bbs.Root()) == before) << "the check changed the board";
    fs::permissions(bbs.Root() / "TEXT", fs::perms::owner_all, fs::perm_options::add);
  }
}

TEST(BoardCheckProgram, OutsideABbsDirectorySaysSoInOneLine) {
  const TempDirectory dir;
  const ProgramResult run = RunProgram(kVosketBinary, dir.Path(), {.Words = {"--check", "M"}});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "No KORVANTA.DAT here: run Vosket in the BBS's main directory\n");
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

}  // namespace
}  // namespace vosket::testing
