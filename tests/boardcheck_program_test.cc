// vosket --check on the demo board: that its verdict is the run's, what it
// finds, that it changes nothing, and that it fits the terminal.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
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

/// A download path on drive C:, which the runs leave unmapped or map to no folder.
constexpr const char* kUtilitiesOnDriveC = R"(C:\BBS\FILES\UTILS\)";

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

void WriteText(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// The demo board's VOSKET.CFG with each line given (from 1) set to its text.
std::function<void(const fs::path&)> ConfigLines(
    const std::vector<std::pair<std::size_t, std::string>>& changed) {
  return [changed](const fs::path& root) {
    std::vector<std::string> lines = {"Y",       "250",     "BULLET1", "BULLET2", "BULLET3",
                                      "BULLET4", "BULLET5", "BULLET6", "BULLET7", "BULLET8",
                                      "BULLET9", "BULLETA", "11",      "16"};
    for (const auto& [line, text] : changed) lines[line - 1] = text;
    std::string file;
    for (const std::string& each : lines) file += each + "\r\n";
    WriteText(root / "VOSKET.CFG", file);
  };
}

constexpr std::size_t kUserRecord = 1567;
constexpr std::size_t kHistoryRecord = 45;

#ifdef _WIN32
// On Windows a drive without its variable is the host's own drive, whatever
// it holds there, and Windows itself ignores the read-only attribute of a
// folder.
constexpr bool kUnmappedDrivesAreErrors = false;
constexpr bool kFolderWithoutOwnerWriteIsWritable = true;
constexpr const char* kHostUtilities = "FILES\\UTILS";
#else
constexpr bool kUnmappedDrivesAreErrors = true;
// Root may write into any folder.
const bool kFolderWithoutOwnerWriteIsWritable = ::geteuid() == 0;
constexpr const char* kHostUtilities = "FILES/UTILS";
#endif
/// An exit status that depends on the host: the check and the run need only agree.
constexpr int kEither = -1;

/// The words of the demo, each of the unattended words once (PG1 and PG2
/// write the same bulletin, and both are here as the demo runs them).
const std::vector<std::string> kDemoWords = {"NUMS",
                                             "M",
                                             "C",
                                             "DLK",
                                             "DL",
                                             "ULK",
                                             "UL",
                                             "CG",
                                             "PG1",
                                             "PG2",
                                             "USERS",
                                             "USER-",
                                             "USER+",
                                             "PH-",
                                             "PH+",
                                             "BDAY",
                                             "SEX",
                                             "FD:FD\\LASTCALL.FD",
                                             "YD:FD\\FD.LOG-YESTRDAY",
                                             "SM:5,3",
                                             "CDS",
                                             "FO:A",
                                             "FL:ALLFILE.CFG"};

struct AgreementCase {
  const char* name;
  std::function<void(const fs::path&)> change;
  std::vector<std::string> words;
  /// The check's verdict: 0 or 1 (kEither: as the run's).
  int checkExit;
  /// The run's exit status: 0, 1 or a runtime error's number (kEither: any).
  int runExit;
  std::vector<std::vector<std::string>> lines;  // each: pieces of one line of the check
  /// A setting the run refuses at start-up: no bulletin may change.
  bool refusedSetting = false;
  /// Files under the board that the run writes, relative ("TEXT/BULLETIN.ASC").
  std::vector<std::string> written = {};
  /// Leaves VOSKET_DRIVE_C unset; otherwise it names a folder that does not exist.
  bool unsetDriveC = false;
  /// Leaves VOSKET_DRIVE_D unset.
  bool unsetDriveD = false;
};

TEST(BoardCheckProgram, TheCheckGivesTheVerdictOfTheRunAndChangesNothing) {
  const AgreementCase cases[] = {
      {"the demo board as it is",
       {},
       kDemoWords,
       0,
       0,
       {{"ok", "user records", "DATA\\USERS.DAT", "present, 40 records"},
        {"ok", "CD drive D:", "present"},
        {"note", "file list of area CD-ROM Shelf", "no list file"},
        {"would find everything it needs."}}},
      // What the run does without failing is a note.
      {"an area's download folder that does not exist",
       [](const fs::path& root) { fs::remove_all(root / "FILES" / "UTILS"); },
       {"FO:A"},
       0,
       0,
       {{"note", "download folder of area Utilities & Archivers", "FILES\\UTILS\\",
         "no such folder: FO takes its 3 files offline"},
        {"would find everything it needs."}}},
      {"an area's download folder that is a file",
       [](const fs::path& root) {
         fs::remove_all(root / "FILES" / "GAMES");
         WriteText(root / "FILES" / "GAMES", "not a folder");
       },
       {"FO:A"},
       0,
       0,
       {{"note", "download folder of area Games",
         "a file where a folder belongs: FO takes its 3 "
         "files offline"}}},
      {"one list file missing",
       [](const fs::path& root) { fs::remove(root / "DATA" / "GAMES.DIR"); },
       {"FO:A"},
       0,
       0,
       {{"note", "file list of area Games", "DATA\\GAMES.DIR", "no list file"}}},
      {"fewer than 15 users for a ranking",
       [](const fs::path& root) { fs::resize_file(root / "DATA" / "USERS.DAT", kUserRecord * 14); },
       {"C", "USERS"},
       0,
       0,
       {{"note", "C will refuse: fewer than 15 users (14 records in USERS.DAT)"}}},
      {"too few days of history for PG2",
       [](const fs::path& root) {
         fs::resize_file(root / "DATA" / "HISTORY.DAT", kHistoryRecord * 7);
       },
       {"PG2", "CG"},
       0,
       0,
       {{"note", "PG2 will refuse: 7 days of history, and it needs more than 7"}}},
      {"a partial last user record",
       [](const fs::path& root) {
         fs::resize_file(root / "DATA" / "USERS.DAT", kUserRecord * 40 + 100);
       },
       {"M", "BDAY"},
       0,
       0,
       {{"note", "user records", "40 records and a partial last record of 100 bytes"}}},
      // A folder is writable when the user running may write it, whatever
      // its owner's write bit says.
      {"the bulletin directory without its owner's write bit",
       [](const fs::path& root) { TakeOwnerWrite(root / "TEXT"); },
       {"M", "C"},
       kFolderWithoutOwnerWriteIsWritable ? 0 : 1,
       kFolderWithoutOwnerWriteIsWritable ? 0 : 5,
       {{kFolderWithoutOwnerWriteIsWritable ? "ok" : "PROBLEM", "bulletin directory", "TEXT\\"}}},
      {"SM to a user the board does not have",
       {},
       {"SM:999,1"},
       1,
       1,
       {{"PROBLEM", "SM:999,1", "SM will refuse: no user 999 (USERS.DAT holds 40 records)"}}},
      {"SM with a line that SM.TXT does not have",
       {},
       {"SM:5,99"},
       1,
       1,
       {{"PROBLEM", "SM:5,99", "SM will refuse: SM.TXT has no line 99 (it holds 4 lines)"}}},
      {"a file listing in a folder that does not exist",
       [](const fs::path& root) {
         WriteText(root / "ALLFILE.CFG", "LISTS\\ALLFILE.LST\r\n\r\nGames\r\nGAMES\r\n");
       },
       {"FL:ALLFILE.CFG"},
       1,
       3,
       {{"PROBLEM", "folder of the file listing", "LISTS\\", "no such folder: runtime error 3"},
        {"ok", "file listing", "LISTS\\ALLFILE.LST", "not there yet"}}},
      {"a bulletin name in a subfolder that does not exist",
       ConfigLines({{3, "MENUS\\TOP15"}}),
       {"C", "M"},
       1,
       3,
       {{"PROBLEM", "TEXT\\MENUS\\", "no such folder: runtime error 3"}}},
      // Names the BBS cannot open stop the run before any file is written.
      {"a VOSKET.CFG of five lines",
       [](const fs::path& root) {
         WriteText(root / "VOSKET.CFG", "Y\r\n250\r\nB1\r\nB2\r\nB3\r\n");
       },
       {"M", "C", "DLK", "DL", "ULK", "UL", "CG"},
       1,
       3,
       {{"PROBLEM", "VOSKET.CFG line 6 ()",
         "is empty: a run stops at start-up with runtime error 3"},
        {"PROBLEM", "VOSKET.CFG line 9 ()", "is empty"},
        {"note", "VOSKET.CFG line 10 ()", "is empty: no word of this run uses it"}},
       true},
      {"a name with a wildcard",
       ConfigLines({{3, "BUL*ET"}}),
       {"C", "M"},
       1,
       3,
       {{"PROBLEM", "VOSKET.CFG line 3 (BUL*ET)",
         "holds \"*\", which DOS does not allow in a name: a run stops at start-up"}},
       true},
      {"a name with a blank",
       ConfigLines({{4, "BUL ET"}}),
       {"C"},
       1,
       3,
       {{"PROBLEM", "VOSKET.CFG line 4 (BUL ET)", "holds a blank"}},
       true},
      {"names that leave the bulletin directory or name a device",
       ConfigLines({{3, "..\\EVIL"}, {4, "CON"}}),
       {"M"},
       1,
       3,
       {{"PROBLEM", "VOSKET.CFG line 3 (..\\EVIL)", "leads out of the bulletin directory"},
        {"note", "VOSKET.CFG line 4 (CON)", "is a device name: no word of this run uses it"}},
       true},
      {"a CD bulletin name with a dot",
       [](const fs::path& root) { WriteText(root / "CDCFG.VSK", "D\r\ncd.rom\r\n"); },
       {"M", "CDS"},
       1,
       3,
       {{"PROBLEM", "CDCFG.VSK line 2 (CD.ROM)", "holds \".\""}},
       true},
      {"a bad name that no word of the run uses",
       ConfigLines({{12, "BUL*ET"}}),
       {"M", "CG"},
       0,
       0,
       {{"note", "VOSKET.CFG line 12 (BUL*ET)",
         "no word of this run uses it; a run of SEX stops at start-up with runtime error 3"}}},
      {"a name longer than DOS takes",
       ConfigLines({{3, "BULLETINONE"}}),
       {"M"},
       0,
       0,
       {{"note", "VOSKET.CFG line 3 (BULLETINONE)", "a run writes BULLETIN"},
        {"ok", "Top 15 message posters bulletin", "TEXT\\BULLETIN.ASC"}},
       false,
       {"TEXT/BULLETIN.ASC", "TEXT/BULLETIN.RIP"}},
      {"a colour that is no pipe colour",
       ConfigLines({{13, "99"}}),
       {"M"},
       0,
       0,
       {{"note", "VOSKET.CFG line 13 (99)", "no pipe colour from 00 to 15", "|16|99"}}},
      // The check and the run agree on what fails.
      {"a file missing",
       [](const fs::path& root) { fs::remove(root / "DATA" / "HISTORY.DAT"); },
       {"CG"},
       1,
       2,
       {{"PROBLEM", "daily history", "DATA\\HISTORY.DAT", "missing"}}},
      {"a read-only bulletin",
       [](const fs::path& root) {
         WriteText(root / "TEXT" / "BULLET1.ASC", "old");
         TakeOwnerWrite(root / "TEXT" / "BULLET1.ASC");
       },
       {"M"},
       1,
       5,
       {{"PROBLEM", "Top 15 message posters bulletin", "TEXT\\BULLET1.ASC", "read-only"}}},
      {"a directory where a file belongs",
       [](const fs::path& root) {
         fs::remove(root / "DATA" / "HISTORY.DAT");
         fs::create_directory(root / "DATA" / "HISTORY.DAT");
       },
       {"CG"},
       1,
       5,
       {{"PROBLEM", "DATA\\HISTORY.DAT", "a directory where a file belongs"}}},
      {"a list file cut short",
       [](const fs::path& root) {
         fs::resize_file(root / "DATA" / "UTILS.DIR",
                         fs::file_size(root / "DATA" / "UTILS.DIR") - 1);
       },
       {"FO:A"},
       1,
       100,
       {{"PROBLEM", "DATA\\UTILS.DIR", "partial last record of 145 bytes: runtime error 100"}}},
      {"fewer than two user records",
       [](const fs::path& root) { fs::resize_file(root / "DATA" / "USERS.DAT", kUserRecord + 5); },
       {"M"},
       1,
       100,
       {{"PROBLEM", "user records", "1 record, fewer than the 2"}}},
      {"an area on a drive without its variable",
       [](const fs::path& root) { SetFirstDownloadPath(root, kUtilitiesOnDriveC); },
       {"FO:A"},
       kUnmappedDrivesAreErrors ? 1 : kEither,
       kUnmappedDrivesAreErrors ? 3 : kEither,
       {{"download folder of area Utilities & Archivers", kUtilitiesOnDriveC}},
       false,
       {},
       true},
      {"an area on a drive mapped to a folder that does not exist",
       [](const fs::path& root) { SetFirstDownloadPath(root, kUtilitiesOnDriveC); },
       {"FO:A", "M"},
       1,
       3,
       {{"PROBLEM", "download folder of area Utilities & Archivers", "which is no folder",
         "VOSKET_DRIVE_C"}}},
      {"the CD drive without its variable",
       {},
       {"CDS"},
       kUnmappedDrivesAreErrors ? 1 : kEither,
       kUnmappedDrivesAreErrors ? 3 : kEither,
       {{"CD drive D:"}},
       false,
       {},
       false,
       true},
      {"an unknown word",
       {},
       {"M", "CALLERS"},
       1,
       1,
       {{"PROBLEM", "CALLERS", "Unknown word ignored: CALLERS"}}},
      {"a keyword and one more character",
       {},
       {"FOO"},
       1,
       1,
       {{"PROBLEM", "FOO", "Unknown word ignored: FOO"}}},
      {"a word without its parameter",
       {},
       {"M", "FO:"},
       1,
       1,
       {{"PROBLEM", "FO:", "FO needs its parameter: FO:{conf}"}}},
  };
  for (const AgreementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DemoBbs bbs;
    if (c.change) c.change(bbs.Root());
    const BoardTree before = ReadTree(bbs.Root());
    std::vector<std::string> environment = {"NO_COLOR=1"};
    if (!c.unsetDriveD) {
      environment.push_back("VOSKET_DRIVE_D=" + Utf8Path(bbs.Root() / "CD"));
      environment.emplace_back("VOSKET_LABEL_D=PHOTOS");
    }
    if (!c.unsetDriveC) environment.push_back("VOSKET_DRIVE_C=" + Utf8Path(bbs.Root() / "NOWHERE"));
    std::vector<std::string> checkWords = {"--check"};
    checkWords.insert(checkWords.end(), c.words.begin(), c.words.end());

    const ProgramResult check = bbs.Run({.Words = checkWords, .Environment = environment});
    if (c.checkExit != kEither) {
      EXPECT_EQ(check.ExitCode, c.checkExit) << check.Out;
    }
    EXPECT_TRUE(check.ExitCode == 0 || check.ExitCode == 1) << check.ExitCode;
    EXPECT_EQ(check.Err, "");
    for (const auto& pieces : c.lines) EXPECT_TRUE(HasLineWith(check.Out, pieces)) << check.Out;
    EXPECT_TRUE(ReadTree(bbs.Root()) == before) << "the check changed the board";

    const ProgramResult run = bbs.Run({.Words = c.words, .Environment = environment});
    if (c.runExit != kEither) {
      EXPECT_EQ(run.ExitCode, c.runExit) << run.Err;
    }
    // The rule itself: 0 exactly when the run ends with 0.
    EXPECT_EQ(check.ExitCode == 0, run.ExitCode == 0) << check.Out << run.Err;
    if (c.refusedSetting) {
      EXPECT_TRUE(run.Err.starts_with("Runtime error 3 at reading ")) << run.Err;
      const BoardTree after = ReadTree(bbs.Root());
      EXPECT_TRUE(after == before) << "a refused setting changed the board";
    }
    const BoardTree after = ReadTree(bbs.Root());
    for (const std::string& file : c.written) EXPECT_TRUE(after.contains(file)) << file;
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

TEST(BoardCheckProgram, OffATerminalEachFileHasOneRow) {
  const DemoBbs bbs;
  const ProgramResult check =
      bbs.Run({.Words = {"--check"},
               .Environment = {"COLUMNS=40", "VOSKET_DRIVE_D=" + Utf8Path(bbs.Root() / "CD"),
                               "VOSKET_LABEL_D=PHOTOS"}});
  EXPECT_EQ(check.ExitCode, 0) << check.Out;
  // Wider than any terminal the variable names, so that grep finds a file with its finding.
  EXPECT_TRUE(HasLineWith(check.Out, {"ok", "download folder of area Utilities & Archivers",
                                      "FILES\\UTILS\\", kHostUtilities, "present"}))
      << check.Out;
  EXPECT_TRUE(HasLineWith(check.Out, {"A nightly run of M C DLK DL ULK UL CG PG1 PG2 USERS",
                                      "would find everything it needs."}));
}

#ifndef _WIN32

/// What a program shows on a terminal `columns` wide (0: a terminal that
/// tells no width), with colours off.
std::string ShownOnATerminal(const fs::path& workingDirectory,
                             const std::vector<std::string>& words,
                             std::vector<std::string> settings, unsigned short columns) {
  std::vector<std::string> arguments = ProgramStart(kVosketBinary);
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  settings.insert(settings.end(), {"PATH=/usr/bin:/bin", "TZ=UTC", "TERM=dumb", "NO_COLOR=1"});
  std::vector<char*> envp;
  envp.reserve(settings.size() + 1);
  for (std::string& setting : settings) envp.push_back(setting.data());
  envp.push_back(nullptr);
  const std::string directory = workingDirectory.string();
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, &size);
  if (pid < 0) return "cannot open a terminal";
  if (pid == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  std::string shown;
  char buffer[4096];
  while (true) {
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the program has ended and closed the terminal
    shown.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(terminal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return shown;
}

/// The widest line of terminal output in characters (UTF-8 sequences count once).
std::size_t WidestLine(const std::string& shown) {
  std::size_t widest = 0;
  std::size_t width = 0;
  for (const char c : shown) {
    if (c == '\r' || c == '\n') {
      width = 0;
      continue;
    }
    if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++width;
    widest = std::max(widest, width);
  }
  return widest;
}

TEST(BoardCheckProgram, OnATerminalNoLineIsWiderThanIt) {
  const DemoBbs bbs;
  // A path that no line holds whole, and the board's long names.
  const std::string unmapped = Utf8Path(bbs.Root() / std::string(120, 'x'));
  const struct {
    unsigned short columns;
    const char* variable;
    std::size_t width;
  } cases[] = {
      {80, nullptr, 80},
      {80, "COLUMNS=200", 80},  // the terminal's own width first
      {0, "COLUMNS=60", 60},
      {0, nullptr, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + (c.variable ? c.variable : ""));
    std::vector<std::string> settings = {"VOSKET_DRIVE_D=" + Utf8Path(bbs.Root() / "CD"),
                                         "VOSKET_LABEL_D=PHOTOS", "VOSKET_DRIVE_E=" + unmapped};
    if (c.variable) settings.emplace_back(c.variable);
    const std::string shown =
        ShownOnATerminal(bbs.Root(), {"--check", "FD:E:\\FD\\LASTCALL.FD"}, settings, c.columns);
    EXPECT_LE(WidestLine(shown), c.width) << shown;
    // The row's paths stand indented below it.
    EXPECT_NE(shown.find("\r\n        DATA\\USERS.DAT [DATA/USERS.DAT]\r\n"), std::string::npos)
        << shown;
    // The last line is broken where the terminal ends.
    std::string joined = shown;
    for (std::size_t at = joined.find("\r\n"); at != std::string::npos; at = joined.find("\r\n")) {
      joined.replace(at, 2, " ");
    }
    EXPECT_NE(joined.find("would not find everything: 1 problem above."), std::string::npos)
        << shown;
    const std::string all = ShownOnATerminal(bbs.Root(), {"--check"}, settings, c.columns);
    EXPECT_LE(WidestLine(all), c.width) << all;
  }
}

#endif

}  // namespace
}  // namespace vosket::testing
