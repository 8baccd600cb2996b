// What a SysOp must be able to trust, tried on the built program: runs killed
// at random moments, a file-size limit, files and directories it may not
// write, and files that other programs hold open or append to while it runs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "demo_bbs.h"
#include "fixture_bbs.h"
#include "support/board_tree.h"
#include "support/record_bytes_text.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// PG1 is left out: PG2 writes the same bulletin after it.
const std::vector<std::string> kBulletinWords = {
    "M",     "C",     "DLK",   "DL",  "ULK", "UL",   "CG",  "PG2", "YD:FD\\FD.LOG-YESTRDAY",
    "USERS", "USER-", "USER+", "PH-", "PH+", "BDAY", "SEX", "NUMS"};

/// USERS.DAT of `count` users with counters spread out, as on a large board.
void WriteManyUsers(const fs::path& path, std::size_t count) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = "Caller " + std::to_string(i);
    const auto spread = [i](std::size_t factor) {
      return static_cast<std::uint16_t>((i * factor) % 60000);
    };
    UserRecord user = MakeUser({.Name = name,
                                .Posts = spread(7),
                                .Calls = spread(13),
                                .DownloadK = static_cast<std::int32_t>(spread(31)),
                                .Downloads = spread(17),
                                .UploadK = static_cast<std::int32_t>(spread(23)),
                                .Uploads = spread(11)});
    file.write(reinterpret_cast<const char*>(user.Raw.data()),
               static_cast<std::streamsize>(user.Raw.size()));
  }
}

/// The board with an old version of every file `written` has and `board` lacks.
BoardTree WithOldOutputs(const BoardTree& board, const BoardTree& written) {
  BoardTree withOld = board;
  for (const auto& [path, bytes] : written) {
    if (!board.contains(path) && !path.ends_with("/")) withOld[path] = "old " + path + "\r\n";
  }
  return withOld;
}

/// True when the file system of `directory` holds unnamed files, which a
/// new file is written to until it takes its name.
bool HoldsUnnamedFiles(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

/// The faults without what a run killed with SIGKILL may leave for the next
/// run to remove: the temporary name (NAME.vsk-XXXXXX) of a file that
/// replaced one in `atStart`, in the moment before its rename; any
/// temporary where new files have names before they are complete (no
/// unnamed files).
std::string WithoutLeftovers(const std::string& faults, const BoardTree& atStart,
                             bool unnamedFiles) {
  constexpr std::string_view kLeftBehind = "left behind: ";
  constexpr std::size_t kTemporaryEnd = std::string_view(".vsk-XXXXXX").size();
  std::istringstream lines(faults);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t mark = line.rfind(".vsk-");
    const bool temporary = mark != std::string::npos && mark + kTemporaryEnd == line.size();
    const bool replacing =
        temporary && line.starts_with(kLeftBehind) &&
        atStart.contains(line.substr(kLeftBehind.size(), mark - kLeftBehind.size()));
    if (!(replacing || (temporary && !unnamedFiles))) kept += line + "\n";
  }
  return kept;
}

struct Ending {
  int Signal;
  int Times;
};

/// Runs `words` on the board again and again, each run ended by a signal at a
/// random moment, and checks that every file is old or new after each and
/// that a last, whole run leaves the board as one run alone does. The files
/// of `large` are left out of the comparisons; `environment` is added to the
/// runs' own.
void EndRunsAtRandomMoments(const DemoBbs& bbs, const std::vector<std::string>& words,
                            const std::set<std::string>& large, const std::vector<Ending>& endings,
                            const std::vector<std::string>& environment = {}) {
  const BoardTree initial = ReadTree(bbs.Root(), large);
  const auto start = Clock::now();
  const ProgramResult clean = bbs.Run({.Words = words, .Environment = environment});
  const auto duration = Clock::now() - start;
  ASSERT_EQ(clean.ExitCode, 0) << clean.Err;
  const BoardTree after = ReadTree(bbs.Root(), large);
  const BoardTree before = WithOldOutputs(initial, after);

  const bool unnamedFiles = HoldsUnnamedFiles(bbs.Root() / "TEXT");
  std::mt19937 random(20250307);
  std::uniform_int_distribution<long long> delay(
      0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count() * 6 / 5);
  int ended = 0;
  for (const auto [signalNumber, times] : endings) {
    for (int i = 0; i < times; ++i) {
      WriteTree(bbs.Root(), before);
      // With what earlier killed runs left, which a run may or may not reach.
      const BoardTree atStart = ReadTree(bbs.Root(), large);
      const auto wait = std::chrono::microseconds(delay(random));
      StartedProgram program(kVosketBinary, bbs.Root(), words, environment);
      std::this_thread::sleep_for(wait);
      const int status = program.End(signalNumber);
      if (WIFSIGNALED(status)) ++ended;
      const std::string faults = OldOrNewFaults(atStart, after, ReadTree(bbs.Root(), large));
      // Only SIGKILL gives no chance to remove a temporary file that has its name.
      EXPECT_EQ(signalNumber == SIGKILL ? WithoutLeftovers(faults, atStart, unnamedFiles) : faults,
                "")
          << "signal " << signalNumber << " after " << wait.count() << " us";
    }
  }
  EXPECT_GT(ended, 0) << "every run ended before its signal";

  // The next run removes whatever the killed runs left.
  WriteTree(bbs.Root(), before);
  ASSERT_EQ(bbs.Run({.Words = words, .Environment = environment}).ExitCode, 0);
  EXPECT_EQ(ReadTree(bbs.Root(), large), after);
}

TEST(ReliabilityProgram, BulletinRunsEndedAtRandomMomentsLeaveEveryFileWhole) {
  const DemoBbs bbs;
  // Enough users for the run to take a while, few enough for the test to be quick.
  WriteManyUsers(bbs.Root() / "DATA/USERS.DAT", 2500);
  const auto usersSize = fs::file_size(bbs.Root() / "DATA/USERS.DAT");
  EndRunsAtRandomMoments(bbs, kBulletinWords, {"DATA/USERS.DAT"},
                         {{SIGKILL, 40}, {SIGTERM, 4}, {SIGINT, 4}, {SIGHUP, 4}});
  EXPECT_EQ(fs::file_size(bbs.Root() / "DATA/USERS.DAT"), usersSize);
}

TEST(ReliabilityProgram, FilesOnlineEndedAtRandomMomentsLeavesEveryListWhole) {
  const DemoBbs bbs;
  // Every list of the board, many times longer.
  for (const fs::directory_entry& entry : fs::directory_iterator(bbs.Root() / "DATA")) {
    if (entry.path().extension() != ".DIR") continue;
    const std::string records = ReadTree(entry.path().parent_path()).at(entry.path().filename());
    std::string longer;
    while (longer.size() < 300'000 && !records.empty()) longer += records;
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << longer;
  }
  EndRunsAtRandomMoments(bbs, {"FO:A"}, {},
                         {{SIGKILL, 25}, {SIGTERM, 3}, {SIGINT, 3}, {SIGHUP, 3}});
}

TEST(ReliabilityProgram, RecordWritersEndedAtRandomMomentsLeaveEveryRecordWhole) {
  const DemoBbs bbs;
  // SM appends to SHORTMSG.DAT and sets a flag in USERS.DAT, FD writes record 0 of LASTCALL.FD
  // in place: after each kill every such file is still its old or its new bytes, so no record
  // is left half written. PG1 runs here, apart from PG2, which writes the same bulletin after it.
  EndRunsAtRandomMoments(
      bbs, {"PG1", "FD:FD\\LASTCALL.FD", "SM:5,3", "CDS", "FL:ALLFILE.CFG"}, {},
      {{SIGKILL, 20}, {SIGTERM, 2}, {SIGINT, 2}, {SIGHUP, 2}},
      {"VOSKET_DRIVE_D=" + (bbs.Root() / "CD").string(), "VOSKET_LABEL_D=PHOTOS"});
}

/// Makes the board under `root` exactly `tree` again: what a run added goes.
void ResetBoard(const fs::path& root, const BoardTree& tree) {
  std::vector<fs::path> added;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    if (entry.is_regular_file() && !tree.contains(relative)) added.push_back(entry.path());
  }
  for (const fs::path& path : added) fs::remove(path);
  WriteTree(root, tree);
}

TEST(ReliabilityProgram, NewFilesOfRunsKilledAtRandomMomentsAreNeverLeftUnderAnotherName) {
  const DemoBbs bbs;
  if (!HoldsUnnamedFiles(bbs.Root() / "TEXT")) {
    GTEST_SKIP() << "the temporary directory's file system holds no unnamed files, so a new file "
                    "has a temporary name until it is complete";
  }
  WriteManyUsers(bbs.Root() / "DATA/USERS.DAT", 2500);
  const BoardTree initial = ReadTree(bbs.Root());
  const auto start = Clock::now();
  ASSERT_EQ(bbs.Run({.Words = kBulletinWords}).ExitCode, 0);
  const auto duration = Clock::now() - start;
  const BoardTree after = ReadTree(bbs.Root());

  std::mt19937 random(20250308);
  std::uniform_int_distribution<long long> delay(
      0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count() * 6 / 5);
  int ended = 0;
  for (int i = 0; i < 120; ++i) {
    // Every bulletin is new to the board each time.
    ResetBoard(bbs.Root(), initial);
    const auto wait = std::chrono::microseconds(delay(random));
    StartedProgram program(kVosketBinary, bbs.Root(), kBulletinWords);
    std::this_thread::sleep_for(wait);
    if (WIFSIGNALED(program.End(SIGKILL))) ++ended;
    EXPECT_EQ(OldOrNewFaults(initial, after, ReadTree(bbs.Root())), "")
        << "killed after " << wait.count() << " us";
  }
  EXPECT_GT(ended, 0) << "every run ended before its signal";
}

TEST(ReliabilityProgram, WriteBeyondTheFileSizeLimitIsADiskWriteError) {
  const FixtureBbs finished;
  ASSERT_EQ(finished.Run({"M"}).ExitCode, 0);
  const FixtureBbs bbs;
  bbs.Dir().WriteFile("TEXT/BULLET1.ASC", "old text screen");
  bbs.Dir().WriteFile("TEXT/BULLET1.RIP", "old script");
  const BoardTree before = ReadTree(bbs.Dir().Path());

  const ProgramResult run = bbs.Run(ProgramCall{.Words = {"M"}, .Limits = "ulimit -f 1"});

  EXPECT_EQ(run.ExitCode, 101);
  EXPECT_EQ(run.Err, "Runtime error 101 at writing TEXT\\BULLET1.RIP [" +
                         (bbs.Dir().Path() / "TEXT/BULLET1.RIP").string() + "]\n");
  EXPECT_EQ(OldOrNewFaults(before, ReadTree(finished.Dir().Path()), ReadTree(bbs.Dir().Path())),
            "");
  EXPECT_EQ(bbs.Read("TEXT/BULLET1.RIP"), "old script");
}

TEST(ReliabilityProgram, NeedsWritePermissionOnlyWhereItWrites) {
  const AnotherUser anotherUser;
  if (!anotherUser.Unavailable().empty()) GTEST_SKIP() << anotherUser.Unavailable();
  DemoBbs bbs;
  std::vector<std::string> words = kBulletinWords;
  for (const char* word : {"FD:FD\\LASTCALL.FD", "SM:5,3", "FL:ALLFILE.CFG"}) {
    words.emplace_back(word);
  }
  const ReadOnlyBoard readOnly(bbs.Root(),
                               {"TEXT", "FD/LASTCALL.FD", "DATA/SHORTMSG.DAT", "DATA/USERS.DAT"});
  const BoardTree before = ReadTree(bbs.Root());

  const ProgramResult run = anotherUser.Run(bbs.Root(), {.Words = words});

  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const BoardTree after = ReadTree(bbs.Root());
  for (const char* written : {"FD/LASTCALL.FD", "DATA/SHORTMSG.DAT", "DATA/USERS.DAT"}) {
    EXPECT_NE(after.at(written), before.at(written)) << written;
  }
  EXPECT_TRUE(after.contains("TEXT/BULLET1.ASC"));
  EXPECT_TRUE(after.contains("TEXT/ALLFILE.LST"));
}

TEST(ReliabilityProgram, ReadOnlyBulletinDirectoryIsAccessDenied) {
  const AnotherUser anotherUser;
  if (!anotherUser.Unavailable().empty()) GTEST_SKIP() << anotherUser.Unavailable();
  DemoBbs bbs;
  const BoardTree before = ReadTree(bbs.Root());
  const ReadOnlyBoard readOnly(bbs.Root(), {});

  const ProgramResult run = anotherUser.Run(bbs.Root(), {.Words = {"M"}});

  EXPECT_EQ(run.ExitCode, 5);
  EXPECT_EQ(run.Err, "Runtime error 5 at creating TEXT\\BULLET1.RIP [" +
                         (bbs.Root() / "TEXT/BULLET1.RIP").string() + "]\n");
  EXPECT_EQ(ReadTree(bbs.Root()), before);
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// DOS keeps a read-only file from everyone, and the tests may run as root.
TEST(ReliabilityProgram, ReadOnlyFileIsAccessDeniedToEveryUserAndKept) {
  const struct {
    std::string_view File;
    std::string DosName;
    std::vector<std::string> Words;
  } cases[] = {
      {"TEXT/BULLET1.ASC", "creating TEXT\\BULLET1.ASC", {"M"}},
      {"DATA/UTILS.DIR", "opening DATA\\UTILS.DIR", {"FO:A"}},
      {"DATA/MODS.DIR", "opening DATA\\MODS.DIR", {"MOD:MODS"}},
      {"FD/LASTCALL.FD", "opening FD\\LASTCALL.FD", {"FD:FD\\LASTCALL.FD"}},
      {"DATA/SHORTMSG.DAT", "SHORTMSG.DAT", {"SM:5,3"}},
      {"DATA/USERS.DAT", "USERS.DAT", {"SM:5,3"}},
  };
  for (const auto& c : cases) {
    DemoBbs bbs;
    const fs::path file = bbs.Root() / c.File;
    if (!fs::exists(file)) {
      ASSERT_EQ(bbs.Run({.Words = c.Words}).ExitCode, 0) << c.File;
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = FileBytes(file);

    const ProgramResult run = bbs.Run({.Words = c.Words});

    EXPECT_EQ(run.ExitCode, 5) << c.File;
    EXPECT_NE(run.Err.find(c.DosName), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("(the file is read-only)"), std::string::npos) << run.Err;
    EXPECT_EQ(FileBytes(file), bytes) << c.File;
  }
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A link is replaced by a file of its own; the set-ID and sticky bits of
// whatever it pointed to, or of the replaced file, are never passed on.
TEST(ReliabilityProgram, ReplacedFileTakesNoModeFromALinksTargetAndNoSetIdBits) {
  DemoBbs bbs;
  const fs::path target = bbs.Root() / "PROGRAM";
  {
    std::ofstream out(target, std::ios::binary);
    out << "a set-user-ID program";
  }
  ::chmod(target.c_str(), 06755);
  const fs::path bulletin = bbs.Root() / "TEXT/BULLET1.ASC";
  fs::create_symlink(target, bulletin);

  ASSERT_EQ(bbs.Run({.Words = {"M"}}).ExitCode, 0);
  struct stat replaced {};
  ASSERT_EQ(::lstat(bulletin.c_str(), &replaced), 0);
  EXPECT_TRUE(S_ISREG(replaced.st_mode));
  EXPECT_EQ(replaced.st_mode & 07777, 0666 & ~CurrentUmask());
  EXPECT_EQ(replaced.st_uid, ::geteuid());
  struct stat pointedTo {};
  ASSERT_EQ(::stat(target.c_str(), &pointedTo), 0);
  EXPECT_EQ(pointedTo.st_mode & 07777, 06755U);
  EXPECT_EQ(FileBytes(target), "a set-user-ID program");

  ::chmod(bulletin.c_str(), 07755);
  ASSERT_EQ(bbs.Run({.Words = {"M"}}).ExitCode, 0);
  ASSERT_EQ(::lstat(bulletin.c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 07777, 0755U);
}

TEST(ReliabilityProgram, ErrorLineStartsOnALineOfItsOwn) {
  FixtureBbs bbs;
  std::vector<std::string> lines = StandardConfigLines();
  lines[1] = "two hundred";
  bbs.Dir().WriteFile("VOSKET.CFG", UtilityConfigFile(lines));
  const std::string error = "Runtime error 106 at reading VOSKET.CFG line 2";

  // Both streams into one log: the error line starts on the next line.
  const ProgramResult together = bbs.Run(ProgramCall{.Words = {"M"}, .Limits = "exec 2>&1"});
  EXPECT_EQ(together.ExitCode, 106);
  EXPECT_NE(together.Out.find("Reading Information.\n" + error), std::string::npos) << together.Out;

  // Apart, each stream keeps its own lines.
  const ProgramResult apart = bbs.Run({"M"});
  EXPECT_EQ(apart.ExitCode, 106);
  EXPECT_TRUE(apart.Out.ends_with("Reading Information.")) << apart.Out;
  EXPECT_TRUE(apart.Err.starts_with(error)) << apart.Err;
}

/// Everything a program writes to the terminal it runs on: both its output
/// and its error stream.
std::string RunOnATerminal(const fs::path& workingDirectory, const std::string& word) {
  std::vector<std::string> arguments = ProgramStart(kVosketBinary);
  arguments.push_back(word);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string settings[] = {"PATH=/usr/bin:/bin", "TZ=UTC", "TERM=dumb"};
  char* envp[] = {settings[0].data(), settings[1].data(), settings[2].data(), nullptr};
  const std::string directory = workingDirectory.string();
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return "cannot open a terminal";
  if (pid == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    ::execve(argv[0], argv.data(), envp);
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

TEST(ReliabilityProgram, ErrorLineStartsOnALineOfItsOwnOnATerminal) {
  FixtureBbs bbs;
  std::vector<std::string> lines = StandardConfigLines();
  lines[1] = "two hundred";
  bbs.Dir().WriteFile("VOSKET.CFG", UtilityConfigFile(lines));
  const std::string shown = RunOnATerminal(bbs.Dir().Path(), "M");
  // The terminal turns each line end into CR LF.
  EXPECT_NE(shown.find("Reading Information.\x1b[0m\r\nRuntime error 106 at reading VOSKET.CFG"),
            std::string::npos)
      << shown;
}

TEST(ReliabilityProgram, FilesHeldOpenAndLockedByOtherProgramsStillWork) {
  DemoBbs bbs;
  std::vector<int> held;
  for (const char* file :
       {"KORVANTA.DAT", "VOSKET.CFG", "DATA/USERS.DAT", "DATA/HISTORY.DAT", "DATA/LASTON.DAT",
        "DATA/SHORTMSG.DAT", "DATA/FBASES.DAT", "DATA/UTILS.DIR", "DATA/EXTENDED.DAT",
        "FD/LASTCALL.FD", "FD/FD.LOG", "SM.TXT", "NUMS.CFG", "ALLFILE.CFG"}) {
    const int fd = ::open((bbs.Root() / file).c_str(), O_RDWR);
    ASSERT_GE(fd, 0) << file;
    held.push_back(fd);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    EXPECT_EQ(::fcntl(fd, F_SETLK, &lock), 0) << file;
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << file;
  }
  const std::string lastCall = ReadTree(bbs.Root()).at("FD/LASTCALL.FD");
  const std::string utilities = ReadTree(bbs.Root()).at("DATA/UTILS.DIR");
  std::vector<std::string> words = kBulletinWords;
  for (const char* word : {"FD:FD\\LASTCALL.FD", "SM:5,3", "FO:A", "FL:ALLFILE.CFG"}) {
    words.emplace_back(word);
  }

  const ProgramResult run = bbs.Run({.Words = words});

  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  const BoardTree after = ReadTree(bbs.Root());
  EXPECT_NE(after.at("FD/LASTCALL.FD"), lastCall);
  EXPECT_NE(after.at("DATA/UTILS.DIR"), utilities);
  EXPECT_TRUE(after.contains("TEXT/ALLFILE.LST"));
  for (const int fd : held) ::close(fd);
}

TEST(ReliabilityProgram, UsersAppendedDuringTheRunDoNoHarm) {
  const FixtureBbs bbs;
  const fs::path users = bbs.Dir().Path() / "DATA/USERS.DAT";
  // New users arrive in pieces that end in the middle of a record.
  std::string arriving;
  for (int i = 0; i < 400; ++i) {
    arriving += RawBytes(MakeUser({.Name = "Newcomer", .Posts = 400, .Calls = 1}));
  }
  std::atomic<bool> done{false};
  std::thread appender([&] {
    const int fd = ::open(users.c_str(), O_WRONLY | O_APPEND);
    constexpr std::size_t kPiece = 700;
    for (std::size_t at = 0; at < arriving.size() && !done; at += kPiece) {
      const std::size_t size = std::min(kPiece, arriving.size() - at);
      if (::write(fd, arriving.data() + at, size) != static_cast<ssize_t>(size)) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::close(fd);
  });
  for (int i = 0; i < 8; ++i) {
    const ProgramResult run = bbs.Run({"M", "C", "DLK", "DL", "ULK", "UL"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
  }
  done = true;
  appender.join();
}

}  // namespace
}  // namespace vosket::testing
