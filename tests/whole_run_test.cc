// Every unattended word in one run, as the nightly run and the benchmark make
// it, on the demo board and on a small board of the benchmark's kind: the
// files a word replaces are put in place together at the end of the word, and
// the words that share nothing run at the same time on many threads; either
// must leave every file and the console text exactly as one word after the
// other, each file put in place at its own commit, does, also when a word
// stops the run; and a board whose FO marks more lists than it works on at
// once, and more than a batch keeps open.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "bbsdata/file_entry_record.h"
#include "demo_bbs.h"
#include "driver/driver.h"
#include "driver/word_commits.h"
#include "large_bbs.h"
#include "mailer/last_call_record.h"
#include "mailer/last_on_record.h"
#include "platform/files/fault_seam.h"
#include "platform/files/files.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "platform/process/run_signals.h"
#include "program_run.h"
#include "support/bbs_meanwhile.h"
#include "support/board_tree.h"
#include "support/directory_times.h"
#include "support/emulated_death_tests.h"
#include "support/fault_plan.h"
#include "support/file_base_records.h"
#include "support/io_counts.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/temp_directory.h"
#include "support/thread_starts.h"

namespace vosket::testing {
namespace {

struct Board {
  std::string Name;
  BoardTree Files;
  std::vector<std::string> Words;
  /// The label of the CD in drive D:, the board's folder CD.
  std::string CdLabel;
};

/// The words in the order of the benchmark, with the short message for `sm`.
std::vector<std::string> EveryWord(const std::string& sm) {
  return {"M",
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
          "SM:" + sm,
          "CDS"};
}

const Board& DemoBoard() {
  static const Board kBoard = [] {
    const DemoBbs demo;
    return Board{"demo", ReadTree(demo.Root()), EveryWord("5,3"), "PHOTOS"};
  }();
  return kBoard;
}

/// A board of the benchmark's kind, of these users, days, areas and entries;
/// SM writes to its last user.
Board MadeBoard(const std::string& name, const LargeBbsShape& shape) {
  const TempDirectory dir;
  MakeLargeBbs((dir.Path() / "BBS").string(), shape);
  return Board{name, ReadTree(dir.Path() / "BBS"),
               EveryWord(std::to_string(shape.Users - 1) + ",2"), "ARCHIVE1"};
}

const Board& SmallLargeBoard() {
  static const Board kBoard =
      MadeBoard("large", {.Users = 700, .HistoryDays = 400, .FileAreas = 12, .EntriesPerArea = 40});
  return kBoard;
}

/// A board whose conference A has more areas than FO works on at once and
/// than a batch on the word's own thread would keep open.
const Board& WideBoard() {
  static const Board kBoard =
      MadeBoard("wide", {.Users = 100, .HistoryDays = 30, .FileAreas = 160, .EntriesPerArea = 6});
  return kBoard;
}

/// A file base whose lists were sorted since the uploads: every file has
/// extended lines, their records in EXTENDED.DAT in no order.
const Board& ShuffledBoard() {
  static const Board kBoard = MadeBoard("shuffled", {.Users = 100,
                                                     .HistoryDays = 30,
                                                     .FileAreas = 12,
                                                     .EntriesPerArea = 300,
                                                     .ExtendedPercent = 100,
                                                     .ExtendedShuffled = true});
  return kBoard;
}

/// An area of 20,000 files in conference A, a tenth of them on the disk
/// (each a file the test copies for every run).
const Board& BigAreaBoard() {
  static const Board kBoard = MadeBoard("big area", {.Users = 100,
                                                     .HistoryDays = 30,
                                                     .FileAreas = 2,
                                                     .EntriesPerArea = 20000,
                                                     .OnDiskPercent = 10});
  return kBoard;
}

struct Outcome {
  int ExitCode = 0;
  std::string ErrorLine;
  std::string Console;
  BoardTree Files;
};

/// Threads enough for every chain of words to run beside the others.
constexpr unsigned kManyThreads = 8;

/// Runs the words in-process on a fresh copy of the board, as main would,
/// with each word's files put in place together or each at its commit, on
/// `threads` threads.
Outcome RunWords(const Board& board, const std::vector<std::string>& words, bool batching,
                 unsigned threads = 1, bool settled = false) {
  const TempDirectory dir(true);
  WriteTree(dir.Path(), board.Files);
  // The board as it is when the night's run begins: nothing changed this moment.
  if (settled) LetTimesSettle();
  const ScopedEnvironment drive("VOSKET_DRIVE_D", (dir.Path() / "CD").string());
  const ScopedEnvironment label("VOSKET_LABEL_D", board.CdLabel);
  MemoryConsole console(std::deque<std::string>{});
  Outcome outcome;
  KeptCommits::SetGathering(batching);
  SetWorkThreads(threads);
  try {
    outcome.ExitCode = RunVosket(words, console);
  } catch (const RunError& error) {
    outcome.ExitCode = error.Code;
    outcome.ErrorLine = RunErrorLine(error);
  }
  SetWorkThreads(0);
  KeptCommits::SetGathering(true);
  outcome.Console = console.Transcript() + console.ErrorText();
  outcome.Files = ReadTree(dir.Path());
  return outcome;
}

/// The name of a host path's file.
std::string NameOf(const std::string& hostPath) {
  return hostPath.substr(hostPath.find_last_of("/\\") + 1);
}

/// Remembers the names of the files created (or met by `operation`), in
/// order, each once; fails the first such operation on the file of the name
/// given.
class CreationSeam final : public FaultSeam {
 public:
  explicit CreationSeam(std::string failing = {}, FileOperation operation = FileOperation::Create)
      : failing_(std::move(failing)), operation_(operation) {
    InstallFaultSeam(this);
  }
  CreationSeam(const CreationSeam&) = delete;
  CreationSeam& operator=(const CreationSeam&) = delete;
  ~CreationSeam() override { InstallFaultSeam(nullptr); }

  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override {
    if (operation != operation_) return std::nullopt;
    // The words on threads of their own create files at the same time.
    const std::lock_guard<std::mutex> guard(mutex_);
    const std::string name = NameOf(hostPath);
    // The failing file fails every time, as on a disk that stays full: a
    // word carried out again meets it again.
    if (name == failing_) return dos_error::kDiskWrite;
    if (std::find(created_.begin(), created_.end(), name) == created_.end()) {
      created_.push_back(name);
    }
    return std::nullopt;
  }
  [[nodiscard]] const std::vector<std::string>& Created() const { return created_; }

 private:
  std::string failing_;
  FileOperation operation_;
  std::mutex mutex_;
  std::vector<std::string> created_;
};

const Board& TheBoard(int which) {
  return which == 0 ? DemoBoard() : which == 1 ? SmallLargeBoard() : WideBoard();
}

class WholeRun : public ::testing::TestWithParam<int> {
 protected:
  WholeRun() : timeZone_("TZ", "UTC"), now_("SOURCE_DATE_EPOCH", "1741392000") {}

 private:
  ScopedEnvironment timeZone_;
  ScopedEnvironment now_;
};

TEST_P(WholeRun, WritesWhatTheWordsWriteOneFileAtATime) {
  const Board& board = TheBoard(GetParam());
  const Outcome batched = RunWords(board, board.Words, true);
  const Outcome single = RunWords(board, board.Words, false);
  ASSERT_EQ(single.ExitCode, 0) << single.ErrorLine << single.Console;
  EXPECT_NE(single.Files, board.Files) << "the run writes nothing";
  EXPECT_EQ(batched.ExitCode, single.ExitCode);
  EXPECT_EQ(batched.Console, single.Console);
  EXPECT_TRUE(batched.Files == single.Files)
      << OldOrNewFaults(board.Files, single.Files, batched.Files);
}

TEST_P(WholeRun, AWordStoppedByAnErrorKeepsItsEarlierFilesAndNothingOfTheWordsAfterIt) {
  const Board& board = TheBoard(GetParam());
  const std::vector<std::string> words(board.Words.begin(), board.Words.begin() + 3);
  // The files that the middle word creates: those of the first two words
  // after those of the first.
  std::vector<std::string> created[2];
  for (std::ptrdiff_t first = 0; first < 2; ++first) {
    const CreationSeam recording;
    RunWords(board, std::vector<std::string>(words.begin(), words.begin() + 1 + first), true);
    created[first] = recording.Created();
  }
  ASSERT_GE(created[1].size(), created[0].size() + 2) << "C writes a bulletin in two forms";
  const Outcome firstTwo = RunWords(board, {words[0], words[1]}, true);
  // The second file of the middle word cannot be created.
  Outcome stopped[2];
  for (const bool batching : {true, false}) {
    const CreationSeam failing(created[1][created[0].size() + 1]);
    stopped[batching ? 0 : 1] = RunWords(board, words, batching);
  }
  for (const Outcome& outcome : stopped) {
    EXPECT_EQ(outcome.ExitCode, dos_error::kDiskWrite) << outcome.ErrorLine;
    EXPECT_NE(outcome.Files, board.Files) << "the first word's files are in place";
    EXPECT_NE(outcome.Files, firstTwo.Files) << "the middle word did not finish";
    // Every file is what the first two words leave or what the board held:
    // nothing of DLK.
    for (const auto& [path, bytes] : outcome.Files) {
      const auto written = firstTwo.Files.find(path);
      if (written != firstTwo.Files.end() && written->second == bytes) continue;
      const auto old = board.Files.find(path);
      EXPECT_TRUE(old != board.Files.end() && old->second == bytes) << path;
    }
  }
  EXPECT_EQ(stopped[0].Console, stopped[1].Console);
  // The same error, each in its own copy of the board.
  const auto shown = [](const std::string& line) { return line.substr(0, line.find(" [")); };
  EXPECT_EQ(shown(stopped[0].ErrorLine), shown(stopped[1].ErrorLine));
  EXPECT_TRUE(stopped[0].Files == stopped[1].Files);
}

/// The whole run on many threads, `rounds` times so that the words meet in
/// another order, writes and shows what one thread does, each file at its commit.
void ExpectManyThreadsAsOne(const Board& board, int rounds) {
  const Outcome single = RunWords(board, board.Words, false);
  ASSERT_EQ(single.ExitCode, 0) << single.ErrorLine << single.Console;
  for (int round = 0; round < rounds; ++round) {
    const Outcome parallel = RunWords(board, board.Words, true, kManyThreads);
    EXPECT_EQ(parallel.ExitCode, single.ExitCode) << parallel.ErrorLine;
    EXPECT_EQ(parallel.Console, single.Console);
    EXPECT_TRUE(parallel.Files == single.Files)
        << OldOrNewFaults(board.Files, single.Files, parallel.Files);
  }
}

TEST_P(WholeRun, ManyThreadsWriteAndShowWhatOneThreadDoes) {
  ExpectManyThreadsAsOne(TheBoard(GetParam()), 2);
}

// Every temporary has a name from the start.
TEST_P(WholeRun, WithoutUnnamedFilesManyThreadsWriteAndShowWhatOneThreadDoes) {
  const Board& board = TheBoard(GetParam());
  const HostConditions named({.UnnamedFiles = true});
  const Outcome single = RunWords(board, board.Words, false);
  ASSERT_EQ(single.ExitCode, 0) << single.ErrorLine << single.Console;
  const Outcome parallel = RunWords(board, board.Words, true, kManyThreads);
  EXPECT_EQ(parallel.ExitCode, single.ExitCode) << parallel.ErrorLine;
  EXPECT_EQ(parallel.Console, single.Console);
  EXPECT_TRUE(parallel.Files == single.Files)
      << OldOrNewFaults(board.Files, single.Files, parallel.Files);
}

// Without /proc a file waiting unnamed is read by a temporary name of its
// own, or the file has its name from the start; either way the run writes
// what it writes with /proc.
TEST_P(WholeRun, WithoutProcOneAndManyThreadsWriteAndShowWhatTheyDoWithIt) {
  const Board& board = TheBoard(GetParam());
  const Outcome withProc = RunWords(board, board.Words, false);
  ASSERT_EQ(withProc.ExitCode, 0) << withProc.ErrorLine << withProc.Console;
  const HostConditions withoutProc({.ProcFiles = true});
  for (const unsigned threads : {1U, kManyThreads}) {
    const Outcome outcome = RunWords(board, board.Words, true, threads);
    EXPECT_EQ(outcome.ExitCode, withProc.ExitCode) << threads << outcome.ErrorLine;
    EXPECT_EQ(outcome.Console, withProc.Console) << threads;
    EXPECT_TRUE(outcome.Files == withProc.Files)
        << threads << OldOrNewFaults(board.Files, withProc.Files, outcome.Files);
  }
}

TEST_P(WholeRun, AnUnknownWordAndAFailedWordKeepTheirPlaceOnManyThreads) {
  const Board& board = TheBoard(GetParam());
  std::vector<std::string> words = board.Words;
  // NUMS fails without NUMS.CFG, and says so on standard error.
  BoardTree withoutPrefixes = board.Files;
  ASSERT_EQ(withoutPrefixes.erase("NUMS.CFG"), 1U);
  const Board changed{board.Name, withoutPrefixes, words, board.CdLabel};
  words.insert(words.begin() + 8, "NOSUCH");
  const Outcome single = RunWords(changed, words, true);
  ASSERT_EQ(single.ExitCode, 1) << single.ErrorLine << single.Console;
  const Outcome parallel = RunWords(changed, words, true, kManyThreads);
  EXPECT_EQ(parallel.ExitCode, single.ExitCode) << parallel.ErrorLine;
  EXPECT_EQ(parallel.Console, single.Console);
  EXPECT_TRUE(parallel.Files == single.Files);
}

/// Has every helper that the run's work may use started (they stay for the
/// program's life), so that each run after it starts the same threads: one
/// per word beside the others, and one to rank the texts ahead.
void StartEveryHelper() {
  SetWorkThreads(kManyThreads);
  std::atomic<unsigned> busy = 0;
  std::atomic<bool> asked = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  const auto waitFor = [&](const std::function<bool()>& done) {
    while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  };
  RunInParallel(kManyThreads, [&](std::size_t part) {
    ++busy;
    waitFor([&] { return busy == kManyThreads; });
    if (part == 0) {
      // With every helper there busy, one more is asked for.
      RunInParallel(2, [](std::size_t) {});
      asked = true;
    }
    waitFor([&] { return asked.load(); });
  });
  SetWorkThreads(0);
}

// A thread the system cannot start, as near the user's process limit or
// under an address-space limit: the words go on with fewer threads, down to
// the run's own, and the run does what one word after another does.
TEST_P(WholeRun, ThreadsThatCannotStartLeaveTheRunAsOneWordAfterAnother) {
  if (!CommitsMayWait()) {
    GTEST_SKIP() << "each file is put in place at its commit here, so the words run one after "
                    "another and start no thread (the helpers' fallback has a test of its own)";
  }
  const Board& board = TheBoard(GetParam());
  Outcome single;
  {
    // One thread starts no thread at all.
    const RefusedThreadStarts counting;
    single = RunWords(board, board.Words, true);
    EXPECT_EQ(counting.Starts(), 0U);
  }
  ASSERT_EQ(single.ExitCode, 0) << single.ErrorLine << single.Console;
  StartEveryHelper();
  std::size_t starts = 0;
  {
    const RefusedThreadStarts counting;
    RunWords(board, board.Words, true, kManyThreads);
    starts = counting.Starts();
  }

  ASSERT_GE(starts, 3U);
  const struct {
    const char* Refused;
    std::function<bool(std::size_t)> Refuses;
  } rows[] = {
      {"the first", [](std::size_t start) { return start == 0; }},
      {"a middle one", [starts](std::size_t start) { return start == starts / 2; }},
      {"the last", [starts](std::size_t start) { return start == starts - 1; }},
      {"every one from the middle on", [starts](std::size_t start) { return start >= starts / 2; }},
      {"every one", EveryStart},
  };
  for (const auto& row : rows) {
    const RefusedThreadStarts refusing(row.Refuses);
    const Outcome parallel = RunWords(board, board.Words, true, kManyThreads);
    EXPECT_GE(refusing.Refusals(), 1U) << row.Refused << " of " << starts;
    EXPECT_EQ(parallel.ExitCode, single.ExitCode) << row.Refused << ": " << parallel.ErrorLine;
    EXPECT_EQ(parallel.Console, single.Console) << row.Refused;
    EXPECT_TRUE(parallel.Files == single.Files)
        << row.Refused << "\n"
        << OldOrNewFaults(board.Files, single.Files, parallel.Files);
  }
}

/// The whole run, on one thread and on many, where the first creation (or
/// `operation`) of the file `failing` (a file of the word `stopped`) fails:
/// both stop there alike, with the board and the console as the words before
/// that word left them.
void ExpectStopsAt(const Board& board, std::size_t stopped, const std::string& failing,
                   FileOperation operation = FileOperation::Create) {
  const std::vector<std::string> before(board.Words.begin(),
                                        board.Words.begin() + static_cast<std::ptrdiff_t>(stopped));
  const Outcome wordsBefore = RunWords(board, before, true);
  Outcome single;
  Outcome parallel;
  {
    const CreationSeam failingSeam(failing, operation);
    single = RunWords(board, board.Words, true);
  }
  {
    const CreationSeam failingSeam(failing, operation);
    parallel = RunWords(board, board.Words, true, kManyThreads);
  }
  EXPECT_EQ(single.ExitCode, dos_error::kDiskWrite) << single.ErrorLine;
  EXPECT_EQ(parallel.ExitCode, single.ExitCode) << parallel.ErrorLine;
  const auto shown = [](const std::string& line) { return line.substr(0, line.find(" [")); };
  EXPECT_EQ(shown(parallel.ErrorLine), shown(single.ErrorLine));
  // The words after it ran beside it, but nothing of theirs is shown...
  EXPECT_EQ(parallel.Console, single.Console);
  EXPECT_TRUE(parallel.Console.starts_with(wordsBefore.Console));
  // ... or written: the board is what the words before it left.
  EXPECT_TRUE(parallel.Files == wordsBefore.Files)
      << OldOrNewFaults(board.Files, wordsBefore.Files, parallel.Files);
  EXPECT_TRUE(single.Files == wordsBefore.Files);
}

TEST_P(WholeRun, ARuntimeErrorInTheMiddleWordOnManyThreadsShowsAndWritesNothingAfterIt) {
  const Board& board = TheBoard(GetParam());
  const std::size_t middle = board.Words.size() / 2;
  ASSERT_EQ(board.Words[middle], "USER+");
  // The first file the middle word creates cannot be created; the words of
  // its chain after it have been handed the table and run meanwhile.
  std::string failing;
  {
    const CreationSeam recording;
    RunWords(board, {board.Words[middle]}, true);
    ASSERT_FALSE(recording.Created().empty());
    failing = recording.Created().front();
  }
  ExpectStopsAt(board, middle, failing);
}

TEST_P(WholeRun, ARuntimeErrorAsFoMarksItsFirstListStopsTheRunAlikeOnManyThreads) {
  const Board& board = TheBoard(GetParam());
  const auto fo = std::find(board.Words.begin(), board.Words.end(), "FO:A");
  ASSERT_NE(fo, board.Words.end());
  // The first mark FO writes into a list cannot be written, after the first
  // areas' lists have been read side by side.
  std::string failing;
  {
    const CreationSeam recording({}, FileOperation::Write);
    RunWords(board, {*fo}, true);
    ASSERT_FALSE(recording.Created().empty());
    failing = recording.Created().front();
  }
  ASSERT_TRUE(failing.ends_with(".DIR")) << failing;
  ExpectStopsAt(board, static_cast<std::size_t>(fo - board.Words.begin()), failing,
                FileOperation::Write);
}

TEST_P(WholeRun, WhatTheBbsWritesIntoAListWhileFoRunsIsKeptOnOneThreadAndOnMany) {
  const Board& board = TheBoard(GetParam());
  const auto fo = std::find(board.Words.begin(), board.Words.end(), "FO:A");
  ASSERT_NE(fo, board.Words.end());
  std::string list;
  {
    const CreationSeam recording({}, FileOperation::Write);
    RunWords(board, {*fo}, true);
    ASSERT_FALSE(recording.Created().empty());
    list = recording.Created().front();
  }
  // Before FO's first mark, the BBS counts a download of the list's first
  // file and lists an upload.
  const std::string upload = RawBytes(MakeEntry({.FileName = "UPLOAD  .ZIP"}, 9));
  const auto bbs = [&](const std::string& hostPath) {
    WriteInPlace(hostPath, 76, std::string("\x39\x05", 2));
    AppendTo(hostPath, upload);
  };
  const std::string path = "DATA/" + list;
  Outcome single;
  {
    const BbsWritesMeanwhile meanwhile(list, bbs);
    single = RunWords(board, board.Words, false);
    EXPECT_TRUE(meanwhile.Wrote());
  }
  ASSERT_EQ(single.ExitCode, 0) << single.ErrorLine << single.Console;
  const std::string& written = single.Files.at(path);
  ASSERT_EQ(written.size(), board.Files.at(path).size() + upload.size());
  EXPECT_EQ(written.substr(76, 2), std::string("\x39\x05", 2));
  EXPECT_EQ(written.substr(written.size() - upload.size()), upload);
  EXPECT_NE(written.substr(0, board.Files.at(path).size()), board.Files.at(path)) << "FO marked";
  const BbsWritesMeanwhile meanwhile(list, bbs);
  const Outcome parallel = RunWords(board, board.Words, true, kManyThreads);
  EXPECT_EQ(parallel.ExitCode, 0) << parallel.ErrorLine;
  EXPECT_EQ(parallel.Console, single.Console);
  EXPECT_TRUE(parallel.Files == single.Files)
      << OldOrNewFaults(board.Files, single.Files, parallel.Files);
}

/// The words of the run that read USERS.DAT for more than the user table.
std::vector<std::string> UserFileWords() { return {"BDAY", "SEX", "NUMS", "FD:FD\\LASTCALL.FD"}; }

// The start of the run reads USERS.DAT once for the table and for every word
// that reads it itself; at their turns the words read only what was added
// since, SM its recipient's record, FD its caller's again.
TEST_P(WholeRun, ReadsTheUserFileOnceOnOneThreadAndOnMany) {
  const Board& board = TheBoard(GetParam());
  if (board.Name == "demo") GTEST_SKIP() << "SM's block of records is the whole of a small file";
  const std::size_t size = board.Files.at("DATA/USERS.DAT").size();
  for (const unsigned threads : {1U, kManyThreads}) {
    const IoCounts reads;
    const Outcome outcome = RunWords(board, board.Words, true, threads);
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.ErrorLine;
    const std::size_t read = reads.BytesRead("USERS.DAT");
    EXPECT_LE(read, size * 5 / 4) << read << " of " << size << ", " << threads;
    EXPECT_GE(read, size) << threads;
  }
  // A run of words that read no user reads nothing of the file.
  const IoCounts reads;
  RunWords(board, {"CG", "PG1", "PG2", "FO:A", "FL:ALLFILE.CFG", "YD:FD\\FD.LOG-YESTRDAY", "CDS"},
           true, kManyThreads);
  EXPECT_EQ(reads.BytesRead("USERS.DAT"), 0U);
}

// A user the BBS adds while the run's start reads USERS.DAT (FD's caller, who
// has just registered), or once it has read it, is seen by every word after,
// as one word after another reading the file at its turn sees them: the run
// writes what it writes with the user there from the start.
TEST_P(WholeRun, AUserAddedAsTheRunReadsTheUserFileIsSeenByTheWordsAfter) {
  const Board& board = TheBoard(GetParam());
  LastOnRecord lastOn;
  const std::string& lastOnBytes = board.Files.at("DATA/LASTON.DAT");
  std::copy_n(lastOnBytes.begin(), LastOnRecord::kSize, lastOn.Raw.begin());
  const std::string& prefixes = board.Files.at("NUMS.CFG");
  const std::string prefix = prefixes.substr(0, prefixes.find('\r'));
  ASSERT_EQ(prefix.size(), 3U) << prefix;
  // Born today, female, of the first prefix NUMS counts.
  UserRecord caller;
  caller.SetName(lastOn.CallerName());
  caller.SetPhone("503-" + prefix + "-4242");
  caller.SetBirthDate("03/08/77");
  caller.SetSex('F');
  caller.SetSecurityLevel(10);
  const std::string added = RawBytes(caller);
  const std::string& users = board.Files.at("DATA/USERS.DAT");

  const std::vector<std::string> words = UserFileWords();
  const Outcome without = RunWords(board, words, true);
  Board withCaller = board;
  withCaller.Files.at("DATA/USERS.DAT") += added;
  const Outcome expected = RunWords(withCaller, words, true);
  ASSERT_EQ(expected.ExitCode, 0) << expected.ErrorLine << expected.Console;
  LastCallRecord lastCall;
  std::copy_n(expected.Files.at("FD/LASTCALL.FD").begin(), LastCallRecord::kSize,
              lastCall.Raw.begin());
  EXPECT_EQ(lastCall.PhoneLine(), 4242);
  std::size_t changed = 0;
  for (const auto& [path, bytes] : expected.Files) {
    if (path != "DATA/USERS.DAT" && without.Files.at(path) != bytes) ++changed;
  }
  EXPECT_EQ(changed, 7U) << "every file of BDAY, SEX, NUMS and FD sees the user";

  const struct {
    const char* moment;
    std::uint64_t afterBytes;
  } moments[] = {
      {"as the start reads the file", 1},
      {"once the start has read it", users.size() / UserRecord::kSize * UserRecord::kSize}};
  for (const auto& moment : moments) {
    for (const unsigned threads : {1U, kManyThreads}) {
      bool appended = false;
      const BbsWritesAfterReads bbs("USERS.DAT",
                                    [&](const std::string& hostPath, std::uint64_t read) {
                                      if (appended || read < moment.afterBytes) return;
                                      AppendTo(hostPath, added);
                                      appended = true;
                                    });
      const Outcome outcome = RunWords(board, words, true, threads);
      EXPECT_TRUE(appended) << moment.moment;
      EXPECT_EQ(outcome.ExitCode, 0) << moment.moment << ": " << outcome.ErrorLine;
      EXPECT_EQ(outcome.Console, expected.Console) << moment.moment << ", " << threads;
      EXPECT_TRUE(outcome.Files == expected.Files)
          << moment.moment << ", " << threads << "\n"
          << OldOrNewFaults(withCaller.Files, expected.Files, outcome.Files);
    }
  }
}

TEST(WholeRunOfTheDemo, FoSeesTheBulletinsMadeEarlierInTheRun) {
  const ScopedEnvironment timeZone("TZ", "UTC");
  const ScopedEnvironment now("SOURCE_DATE_EPOCH", "1741392000");
  // A download area whose folder is the bulletin directory, listing two
  // bulletins of this run (marked offline, as they were missing last night)
  // and a file that is not there.
  Board board = DemoBoard();
  board.Files.at("DATA/FBASES.DAT") +=
      RawBytes(MakeArea("Bulletins", "BULLETIN", "TEXT\\", "cA", 7));
  ASSERT_FALSE(board.Files.contains("TEXT/USERS.LST"));
  ASSERT_FALSE(board.Files.contains("TEXT/BULLET1.ASC"));
  const std::vector<FileEntryRecord> listed = {
      MakeEntry({.FileName = "USERS   .LST", .Offline = true}, 1),
      MakeEntry({.FileName = "BULLET1 .ASC", .Offline = true}, 2),
      MakeEntry({.FileName = "NOSUCH  .ASC"}, 3)};
  board.Files["DATA/BULLETIN.DIR"] = RecordFileBytes(listed);
  std::vector<FileEntryRecord> marked = listed;
  marked[0].SetOffline(false);
  marked[1].SetOffline(false);
  marked[2].SetOffline(true);

  const Outcome single = RunWords(board, board.Words, false);
  ASSERT_EQ(single.ExitCode, 0) << single.ErrorLine << single.Console;
  EXPECT_EQ(single.Files.at("DATA/BULLETIN.DIR"), RecordFileBytes(marked));
  for (int round = 0; round < 2; ++round) {
    const Outcome parallel = RunWords(board, board.Words, true, kManyThreads);
    EXPECT_EQ(parallel.ExitCode, 0) << parallel.ErrorLine;
    EXPECT_EQ(parallel.Console, single.Console);
    EXPECT_EQ(parallel.Files.at("DATA/BULLETIN.DIR"), RecordFileBytes(marked));
    EXPECT_TRUE(parallel.Files == single.Files)
        << OldOrNewFaults(board.Files, single.Files, parallel.Files);
  }
}

#ifndef _WIN32
/// The board a signalled run works on, as the death test's parent made it:
/// the child that runs the words finds it through this variable.
constexpr const char* kSignalledBoard = "VOSKET_TEST_SIGNALLED_BOARD";

/// Stands for a file system without unnamed files, and ends the run with
/// `signal` once more named temporaries wait than a table of 64 would hold:
/// the run's main thread, which takes the signal, is held as it puts its
/// first file in place, while the words after it run and keep their files
/// waiting, each under its temporary name.
class SignalWhenManyWait final : public FaultSeam {
 public:
  SignalWhenManyWait(std::filesystem::path board, int signal)
      : board_(std::move(board)), signal_(signal), mainThread_(std::this_thread::get_id()) {
    InstallFaultSeam(this);
  }
  SignalWhenManyWait(const SignalWhenManyWait&) = delete;
  SignalWhenManyWait& operator=(const SignalWhenManyWait&) = delete;
  ~SignalWhenManyWait() override { InstallFaultSeam(nullptr); }

  std::optional<int> Before(FileOperation operation, const std::string& /*hostPath*/) override {
    if (operation != FileOperation::Rename || std::this_thread::get_id() != mainThread_) {
      return std::nullopt;
    }
    constexpr std::size_t kMoreThanATable = 100;
    for (int waited = 0; waited < 30000; ++waited) {
      const std::size_t waiting = NamedTemporaries();
      if (waiting >= kMoreThanATable) {
        std::fprintf(stderr, "%zu named temporaries waiting\n", waiting);
        ::kill(::getpid(), signal_);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fprintf(stderr, "only %zu named temporaries waiting\n", NamedTemporaries());
    std::_Exit(3);
  }
  [[nodiscard]] bool UnnamedFiles() const override { return false; }

 private:
  [[nodiscard]] std::size_t NamedTemporaries() const {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(board_)) {
      if (entry.path().filename().string().find(".vsk-") != std::string::npos) ++count;
    }
    return count;
  }

  std::filesystem::path board_;
  int signal_;
  std::thread::id mainThread_;
};

TEST(SignalledWholeRun, WithoutUnnamedFilesLeavesNoNamedTemporaryHoweverMany) {
  // The child that the signal ends starts afresh, with no helper threads of
  // the tests before it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  DeathTestChildrenStartThroughTheEmulator();
  const ScopedEnvironment timeZone("TZ", "UTC");
  const ScopedEnvironment now("SOURCE_DATE_EPOCH", "1741392000");
  // 112 words that share nothing, each of whose files waits under its name
  // while the run is held at the first word's first file.
  std::vector<std::string> words;
  for (int i = 0; i < 28; ++i) {
    for (const char* word : {"BDAY", "SEX", "NUMS", "YD:FD\\FD.LOG-YESTRDAY"})
      words.emplace_back(word);
  }
  const Board& board = DemoBoard();
  for (const int signalNumber : {SIGTERM, SIGINT}) {
    std::optional<TempDirectory> own;
    std::filesystem::path root;
    if (const char* given = std::getenv(kSignalledBoard)) {
      root = given;
    } else {
      own.emplace();
      root = own->Path();
      WriteTree(root, board.Files);
    }
    const ScopedEnvironment signalled(kSignalledBoard, root.string());
    EXPECT_EXIT(
        {
          std::filesystem::current_path(root);
          const ScopedEnvironment drive("VOSKET_DRIVE_D", (root / "CD").string());
          const SignalWhenManyWait seam(root, signalNumber);
          InstallRunSignals();
          MemoryConsole console(std::deque<std::string>{});
          SetWorkThreads(kManyThreads);
          RunVosket(words, console);
        },
        ::testing::KilledBySignal(signalNumber), "named temporaries waiting");
    // Nothing was put in place, and nothing is left.
    EXPECT_TRUE(ReadTree(root) == board.Files)
        << OldOrNewFaults(board.Files, board.Files, ReadTree(root));
  }
}
#endif

TEST_P(WholeRun, EachFolderTheFirstNightWritesIntoIsListedOnceOnAnyThreads) {
  const Board& board = TheBoard(GetParam());
  if (const TempDirectory probe; !FoldersAreListedOnce(probe.Path())) {
    GTEST_SKIP() << "this file system gives changes within one clock tick the same time, so "
                    "a folder is listed again after each of the run's own changes";
  }
  for (const unsigned threads : {1U, kManyThreads}) {
    const IoCounts counts;
    const Outcome outcome = RunWords(board, board.Words, true, threads, true);
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.ErrorLine;
    // Every bulletin is new, and each lookup of a new name asks for the
    // folder's listing: one read, kept up to date with the files put there.
    EXPECT_EQ(counts.Listings("TEXT"), 1) << threads << " threads";
    EXPECT_LE(counts.Listings("DATA"), 1) << threads << " threads";
    EXPECT_LE(counts.Listings("FD"), 1) << threads << " threads";
  }
}

/// Another program that puts a file into TEXT while the run goes on, as
/// the word after M begins to write its first file.
class LateFileSeam final : public FaultSeam {
 public:
  explicit LateFileSeam(std::filesystem::path late) : late_(std::move(late)) {
    InstallFaultSeam(this);
  }
  LateFileSeam(const LateFileSeam&) = delete;
  LateFileSeam& operator=(const LateFileSeam&) = delete;
  ~LateFileSeam() override { InstallFaultSeam(nullptr); }

  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (operation == FileOperation::Create && NameOf(hostPath) == "BULLET2.ASC" && !done_) {
      done_ = true;
      std::ofstream(late_) << "late";
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path late_;
  std::mutex mutex_;
  bool done_ = false;
};

class DemoRun : public ::testing::Test {
 protected:
  DemoRun() : timeZone_("TZ", "UTC"), now_("SOURCE_DATE_EPOCH", "1741392000") {}

 private:
  ScopedEnvironment timeZone_;
  ScopedEnvironment now_;
};

TEST_F(DemoRun, FoSeesTheBulletinsOfTheWordsBeforeItAndAFileAnotherProgramAdded) {
  // A file area of the bulletins: M's bulletin, a file that another program
  // adds while C runs, and one that nobody makes; all offline until FO.
  BoardTree files = DemoBoard().Files;
  files["DATA/FBASES.DAT"] += RawBytes(MakeArea("Bulletins", "BULLETS", "TEXT\\", "s10cA"));
  files["DATA/BULLETS.DIR"] =
      RecordFileBytes<FileEntryRecord>({MakeEntry({.FileName = "BULLET1 .ASC", .Offline = true}),
                                        MakeEntry({.FileName = "LATE    .TXT", .Offline = true}),
                                        MakeEntry({.FileName = "NEVER   .TXT", .Offline = true})});
  const Board board{"bulletins", files, {"M", "C", "FO:A"}, "PHOTOS"};
  // One word after the other: the folder is listed for M's first bulletin,
  // before the other files come.
  Outcome outcome;
  {
    // The path is relative: RunWords runs in a directory of its own.
    const LateFileSeam late("TEXT/late.txt");
    outcome = RunWords(board, board.Words, true);
  }
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.ErrorLine;
  ASSERT_EQ(outcome.Files.count("TEXT/late.txt"), 1U);
  const std::string& list = outcome.Files.at("DATA/BULLETS.DIR");
  ASSERT_EQ(list.size(), 3 * FileEntryRecord::kSize);
  std::vector<bool> offline;
  for (std::size_t at = 0; at < list.size(); at += FileEntryRecord::kSize) {
    offline.push_back(FileEntryOffline(std::span(
        reinterpret_cast<const std::uint8_t*>(list.data()) + at, FileEntryRecord::kSize)));
  }
  EXPECT_EQ(offline, (std::vector<bool>{false, false, true}));
}

// The file bases that the benchmark measures along their own dimensions.
class WholeRunOnAFileBase : public WholeRun {};

TEST_P(WholeRunOnAFileBase, ManyThreadsWriteAndShowWhatOneThreadDoes) {
  const Board& board = GetParam() == 0 ? ShuffledBoard() : BigAreaBoard();
  ExpectManyThreadsAsOne(board, 1);
  if (GetParam() != 0) return;
  // FL's listing gives every file the lines of its own record, wherever that is.
  const Outcome listed = RunWords(board, {"FL:ALLFILE.CFG"}, false);
  std::istringstream lines(listed.Files.at("TEXT/ALLFILE.LST"));
  std::string line;
  std::string entry;
  std::size_t checked = 0;
  constexpr std::string_view kNamed = "Registered version of ";
  while (std::getline(lines, line)) {
    if (const std::size_t at = line.find(kNamed); at != std::string::npos) {
      const std::size_t start = at + kNamed.size();
      const std::string stem = line.substr(start, line.find(':', start) - start);
      EXPECT_TRUE(entry.starts_with(stem)) << entry << " / " << line;
      ++checked;
    } else if (!line.starts_with("        ")) {
      entry = line;
    }
  }
  EXPECT_EQ(checked, 12U * 300U);
}

INSTANTIATE_TEST_SUITE_P(FileBases, WholeRunOnAFileBase, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::string(param.param == 0 ? "ShuffledExtended" : "BigArea");
                         });

INSTANTIATE_TEST_SUITE_P(
    Boards, WholeRun, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& param) {
      return std::string(param.param == 0 ? "Demo" : param.param == 1 ? "Large" : "Wide");
    });

}  // namespace
}  // namespace vosket::testing
