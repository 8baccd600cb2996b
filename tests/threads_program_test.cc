// The whole nightly run where threads are scarce, tried on the built program:
// near the user's limit of processes, under a limit of its address space, on
// one CPU, and with VOSKET_THREADS. Where one word after another succeeds,
// every one of these writes and shows what it does, byte for byte.

#include <gtest/gtest.h>
#include <sched.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demo_bbs.h"
#include "platform/process/threads.h"
#include "support/board_tree.h"
#include "support/emulator.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

/// Every unattended word of the nightly run, in the benchmark's order.
const std::vector<std::string> kEveryWord = {"M",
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
                                             "NUMS",
                                             "FO:A",
                                             "FL:ALLFILE.CFG",
                                             "FD:FD\\LASTCALL.FD",
                                             "YD:FD\\FD.LOG-YESTRDAY",
                                             "SM:5,3",
                                             "CDS"};

/// More threads than any machine's CPUs, so that the run asks for many
/// whatever it runs on.
const std::string kManyThreads = "VOSKET_THREADS=32";

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif

/// A user of the tests' own, whose processes nothing else on the machine
/// adds to, so that a limit of them counts this run's threads alone.
constexpr unsigned kCountedUser = 64731;

/// What a run gave and left.
struct Outcome {
  ProgramResult Result;
  BoardTree Files;
};

/// Runs every word on a fresh demo board that anyone may write, through
/// `run`, with `environment` added to the run's own.
template <typename Run>
Outcome RunEveryWord(const Run& run, ProgramCall call) {
  const DemoBbs bbs;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(bbs.Root())) {
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666));
  }
  fs::permissions(bbs.Root(), fs::perms::all);
  call.Words = kEveryWord;
  call.Environment.push_back("VOSKET_DRIVE_D=" + (bbs.Root() / "CD").string());
  call.Environment.emplace_back("VOSKET_LABEL_D=PHOTOS");
  Outcome outcome;
  outcome.Result = run(bbs, call);
  outcome.Files = ReadTree(bbs.Root());
  return outcome;
}

Outcome RunEveryWord(ProgramCall call) {
  return RunEveryWord([](const DemoBbs& bbs, const ProgramCall& how) { return bbs.Run(how); },
                      std::move(call));
}

/// One word after another: the same words in one process on one thread.
const Outcome& OneWordAfterAnother() {
  static const Outcome kOutcome = RunEveryWord({.Environment = {"VOSKET_THREADS=1"}});
  return kOutcome;
}

void ExpectAsOneWordAfterAnother(const Outcome& outcome, const std::string& how,
                                 const std::string& errorText = "") {
  const Outcome& single = OneWordAfterAnother();
  ASSERT_EQ(single.Result.ExitCode, 0) << single.Result.Err;
  EXPECT_EQ(outcome.Result.ExitCode, single.Result.ExitCode) << how << "\n" << outcome.Result.Err;
  EXPECT_EQ(outcome.Result.Out, single.Result.Out) << how;
  EXPECT_EQ(outcome.Result.Err, errorText) << how;
  EXPECT_TRUE(outcome.Files == single.Files) << how;
}

TEST(ThreadsProgram, NearTheUsersLimitOfProcessesTheRunDoesWhatOneWordAfterAnotherDoes) {
  if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no /usr/bin/prlimit to set the limit";
  const AnotherUser user(kCountedUser);
  if (!user.Unavailable().empty()) GTEST_SKIP() << user.Unavailable();
  const auto asUser = [&user](const DemoBbs& bbs, const ProgramCall& call) {
    return user.Run(bbs.Root(), call);
  };
  // From no thread beside the run's own to most of those it asks for; the
  // sanitizer build's leak checker needs a thread of its own at the end.
  // qemu-user runs a thread of its own beside the program's (its call_rcu
  // thread, which frees what the translation no longer uses), and the limit
  // counts it with them.
  const int emulatorThreads = UnderEmulation() ? 1 : 0;
  for (const int processes : {1, 2, 5, 12, 25}) {
    if (kSanitizerBuild && processes < 2) continue;
    const std::string limit =
        "/usr/bin/prlimit --nproc=" + std::to_string(processes + emulatorThreads);
    const Outcome limited = RunEveryWord(asUser, {.Environment = {kManyThreads}, .Under = limit});
    ExpectAsOneWordAfterAnother(limited, limit);
  }
}

TEST(ThreadsProgram, UnderALimitOfItsAddressSpaceTheRunDoesWhatOneWordAfterAnotherDoes) {
  if (kSanitizerBuild) {
    GTEST_SKIP() << "the sanitizer's shadow memory takes terabytes of address space, which "
                    "cannot live under ulimit -v";
  }
  if (UnderEmulation() && sizeof(void*) == 4) {
    GTEST_SKIP() << "qemu-user reserves the whole 4 GiB address space of a 32-bit program as it "
                    "starts, so it cannot start under ulimit -v";
  }
  // The run takes about 30 MiB; 32 threads, each with its stack and its
  // own malloc arena of 64 MiB, would take 2 GiB of address space.
  ProgramCall call{.Environment = {kManyThreads}, .Limits = "ulimit -v 1000000"};
  if (UnderEmulation()) {
    // Under qemu-user the limit holds the emulator too, whose own malloc
    // takes an arena of 64 MiB for each of its threads that allocates at
    // once: its 32 threads would pass the limit however little the program
    // uses. The emulator keeps to two arenas; the program does not see the
    // variable, and finds its own number of arenas as it does on the host.
    call.Environment.emplace_back("MALLOC_ARENA_MAX=2");
    call.Environment.emplace_back("QEMU_UNSET_ENV=MALLOC_ARENA_MAX");
  }
  const Outcome limited = RunEveryWord(std::move(call));
  ExpectAsOneWordAfterAnother(limited, "ulimit -v 1000000");
}

TEST(ThreadsProgram, OnOneCpuTheRunCountsOneAndDoesWhatOneWordAfterAnotherDoes) {
  if (!fs::exists("/usr/bin/taskset")) GTEST_SKIP() << "no /usr/bin/taskset to choose the CPUs";
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  std::size_t first = 0;
  while (first < CPU_SETSIZE && CPU_ISSET(first, &allowed) == 0) ++first;
  const std::string taskset = "/usr/bin/taskset -c " + std::to_string(first);
  ExpectAsOneWordAfterAnother(RunEveryWord({.Under = taskset}), taskset);
  // The count of CPUs it goes by is the one the affinity allows.
  ExpectAsOneWordAfterAnother(
      RunEveryWord({.Environment = {"VOSKET_THREADS=many"}, .Under = taskset}),
      taskset + " with VOSKET_THREADS=many",
      "VOSKET_THREADS=many is no number of threads (0 to 1024); using the 1 CPU allowed\n");
}

/// Standard error without the host paths that a runtime error line adds in
/// brackets, which differ from board to board.
std::string WithoutHostPaths(const std::string& text) {
  std::string shown;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    shown += line.substr(0, line.find(" [")) + "\n";
    at = end + 1;
  }
  return shown;
}

/// The files that differ between the two boards, one a line.
std::string DifferentFiles(const BoardTree& left, const BoardTree& right) {
  std::string names;
  for (const auto& [path, bytes] : left) {
    const auto other = right.find(path);
    if (other == right.end() || other->second != bytes) names += path + "\n";
  }
  for (const auto& [path, bytes] : right) {
    if (!left.contains(path)) names += path + " (only one word after another)\n";
  }
  return names;
}

/// The run on many threads against one word after another, both as `run`
/// makes them and under `how`: the same exit status, text and files, where
/// both succeed and where both stop.
template <typename Run>
void ExpectAlikeUnder(const Run& run, const ProgramCall& how, const std::string& what) {
  ProgramCall single = how;
  single.Environment.emplace_back("VOSKET_THREADS=1");
  ProgramCall many = how;
  many.Environment.push_back(kManyThreads);
  const Outcome one = RunEveryWord(run, single);
  const Outcome parallel = RunEveryWord(run, many);
  EXPECT_EQ(parallel.Result.ExitCode, one.Result.ExitCode) << what << "\n" << parallel.Result.Err;
  EXPECT_EQ(parallel.Result.Out, one.Result.Out) << what;
  EXPECT_EQ(WithoutHostPaths(parallel.Result.Err), WithoutHostPaths(one.Result.Err)) << what;
  EXPECT_EQ(DifferentFiles(parallel.Files, one.Files), "") << what;
}

// Words running ahead hold descriptors of their own; the word whose turn it
// is must not run out of them where it would not alone.
TEST(ThreadsProgram, WithFewOpenFilesTheRunStopsWhereOneWordAfterAnotherDoes) {
  if (kSanitizerBuild) {
    GTEST_SKIP() << "the undefined-behaviour sanitizer opens /proc/self/maps to check an "
                    "object's type, and with no descriptor left it takes sound objects for bad "
                    "ones";
  }
  const auto plainly = [](const DemoBbs& bbs, const ProgramCall& how) { return bbs.Run(how); };
  for (const int files : {16, 24, 32, 48, 64, 96}) {
    const std::string limit = "ulimit -n " + std::to_string(files);
    ExpectAlikeUnder(plainly, {.Limits = limit}, limit);
  }
}

/// The board's bulletin directory on a small file system of its own (a
/// tmpfs that root mounts over it), for as long as the object lives.
class SmallBulletinDisk {
 public:
  SmallBulletinDisk(const fs::path& board, int kilobytes) : text_(board / "TEXT") {
    const fs::path kept = board / "TEXT.kept";
    fs::rename(text_, kept);
    fs::create_directory(text_);
    const std::string mount = "mount -t tmpfs -o size=" + std::to_string(kilobytes) + "k tmpfs '" +
                              text_.string() + "' 2>/dev/null";
    mounted_ = std::system(mount.c_str()) == 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kept)) {
      fs::copy(entry.path(), text_ / entry.path().filename(), fs::copy_options::recursive);
    }
    fs::remove_all(kept);
    fs::permissions(text_, fs::perms::all);
  }
  SmallBulletinDisk(const SmallBulletinDisk&) = delete;
  SmallBulletinDisk& operator=(const SmallBulletinDisk&) = delete;
  /// The files stay on the board, as the run left them.
  ~SmallBulletinDisk() {
    if (!mounted_) return;
    const fs::path kept = text_.parent_path() / "TEXT.kept";
    fs::create_directory(kept);
    for (const fs::directory_entry& entry : fs::directory_iterator(text_)) {
      fs::copy(entry.path(), kept / entry.path().filename(), fs::copy_options::recursive);
    }
    const std::string unmount = "umount '" + text_.string() + "'";
    if (std::system(unmount.c_str()) != 0) return;
    fs::remove_all(text_);
    fs::rename(kept, text_);
  }

  [[nodiscard]] bool Mounted() const { return mounted_; }

 private:
  fs::path text_;
  bool mounted_ = false;
};

// Words running ahead hold the space of the files they have written; the
// word whose turn it is must not find the disk full where it would not alone.
TEST(ThreadsProgram, OnASmallDiskTheRunStopsWhereOneWordAfterAnotherDoes) {
  {
    const DemoBbs probe;
    const SmallBulletinDisk disk(probe.Root(), 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs can be mounted only by root, with mount(8)";
  }
  // From too small for the first bulletins to room for all of them.
  for (const int kilobytes : {48, 64, 96, 128, 160, 200, 400}) {
    const auto onSmallDisk = [kilobytes](const DemoBbs& bbs, const ProgramCall& how) {
      const SmallBulletinDisk disk(bbs.Root(), kilobytes);
      return bbs.Run(how);
    };
    ExpectAlikeUnder(onSmallDisk, {}, std::to_string(kilobytes) + " KiB for TEXT");
  }
}

TEST(ThreadsProgram, AnyValueOfVosketThreadsDoesWhatOneWordAfterAnotherDoes) {
  const std::string cpus = std::to_string(CpusAllowed());
  const std::string plural = CpusAllowed() == 1 ? " CPU" : " CPUs";
  const struct {
    std::string Value;
    std::string ErrorText;
  } cases[] = {
      {"0", ""},
      {"2", ""},
      {"32", ""},
      {"", ""},
      {"abc", "VOSKET_THREADS=abc is no number of threads (0 to 1024); using the " + cpus + plural +
                  " allowed\n"},
      {"-4", "VOSKET_THREADS=-4 is no number of threads (0 to 1024); using the " + cpus + plural +
                 " allowed\n"},
      {"4294967297", "VOSKET_THREADS=4294967297 is no number of threads (0 to 1024); using the " +
                         cpus + plural + " allowed\n"},
  };
  for (const auto& test : cases) {
    const std::string setting = "VOSKET_THREADS=" + test.Value;
    ExpectAsOneWordAfterAnother(RunEveryWord({.Environment = {setting}}), setting, test.ErrorText);
  }
}

}  // namespace
}  // namespace vosket::testing
