// Every writing word, run in-process on the demo board while the n-th file
// operation fails, for n from 1 until the run gets through: each stopped run
// must report the error, keep every file whole (old or new) and leave no
// temporary file behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "demo_bbs.h"
#include "driver/driver.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "program_run.h"
#include "support/board_tree.h"
#include "support/fault_plan.h"
#include "support/memory_console.h"
#include "support/temp_directory.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

struct WritingRun {
  std::string_view Name;
  std::vector<std::string> Words;
  /// The answers to the questions the words ask.
  std::deque<std::string> Input{};
  /// Settings for the run; "{BBS}" stands for the board's directory.
  std::vector<std::pair<std::string, std::string>> Environment{};
};

// One word a run: PG1 and PG2, for one, write the same bulletin.
const WritingRun kWritingRuns[] = {
    {"M", {"M"}},
    {"C", {"C"}},
    {"DLK", {"DLK"}},
    {"DL", {"DL"}},
    {"ULK", {"ULK"}},
    {"UL", {"UL"}},
    {"CG", {"CG"}},
    {"PG1", {"PG1"}},
    {"PG2", {"PG2"}},
    {"USERS", {"USERS"}},
    {"UserAliases", {"USER-"}},
    {"UserRealNames", {"USER+"}},
    {"PhoneAliases", {"PH-"}},
    {"PhoneRealNames", {"PH+"}},
    {"BDAY", {"BDAY"}},
    {"SEX", {"SEX"}},
    {"NUMS", {"NUMS"}},
    {"LastCall", {"FD:FD\\LASTCALL.FD"}},
    {"YesterdayActivity", {"YD:FD\\FD.LOG-YESTRDAY"}},
    {"FilesOnline", {"FO:A"}},
    {"DescriptionUpdate", {"MOD:MODS"}, {"R", "E", "Trance", "N"}},
    {"FileList", {"FL:ALLFILE.CFG"}},
    {"FileListSetUp",
     {"FLCFG"},
     {"ALLFILE.CFG", "TEXT\\ALLFILE.LST", "y", "Yes", "n", "", "y", "n", ""}},
    {"ShortMessage", {"SM:5,3"}},
    {"CdSwapper", {"CDS"}, {}, {{"VOSKET_DRIVE_D", "{BBS}/CD"}, {"VOSKET_LABEL_D", "PHOTOS"}}},
    {"CdSetUp", {"CDCFG"}, {"E", "discs"}},
    {"ConfigEditor",
     {"CFG"},
     {"y", "250", "bull1", "", "", "", "", "", "", "", "", "sexbul", "11", "16"}},
};

void PrintTo(const WritingRun& run, std::ostream* out) { *out << run.Name; }

struct RunOutcome {
  int ExitCode = 0;
  std::string ErrorLine;
  BoardTree Board;
};

/// The demo board, as make_demo_bbs writes it.
const BoardTree& DemoBoard() {
  static const BoardTree kBoard = [] {
    const DemoBbs demo;
    return ReadTree(demo.Root());
  }();
  return kBoard;
}

/// Runs the words in-process in a fresh copy of `board`, as main would.
RunOutcome RunOn(const BoardTree& board, const WritingRun& run) {
  const TempDirectory dir(true);
  WriteTree(dir.Path(), board);
  std::vector<std::unique_ptr<ScopedEnvironment>> settings;
  for (const auto& [name, value] : run.Environment) {
    std::string resolved = value;
    if (const std::size_t at = resolved.find("{BBS}"); at != std::string::npos) {
      resolved.replace(at, 5, dir.Path().string());
    }
    settings.push_back(std::make_unique<ScopedEnvironment>(name, resolved));
  }
  MemoryConsole console(run.Input);
  RunOutcome outcome;
  // One thread, so that the N-th file operation is the same in every run.
  SetWorkThreads(1);
  try {
    outcome.ExitCode = RunVosket(run.Words, console);
  } catch (const RunError& error) {
    outcome.ExitCode = error.Code;
    outcome.ErrorLine = RunErrorLine(error);
  }
  SetWorkThreads(0);
  outcome.Board = ReadTree(dir.Path());
  return outcome;
}

/// The board with an old version of every file the run creates, so that a
/// stopped run can be told to have kept the old file.
BoardTree WithOldOutputs(const BoardTree& board, const BoardTree& written) {
  BoardTree withOld = board;
  for (const auto& [path, bytes] : written) {
    if (!board.contains(path) && !path.ends_with("/")) withOld[path] = "old " + path + "\r\n";
  }
  return withOld;
}

class FaultWalk : public ::testing::TestWithParam<WritingRun> {
 protected:
  FaultWalk() : timeZone_("TZ", "UTC"), now_("SOURCE_DATE_EPOCH", "1741305600") {}

 private:
  ScopedEnvironment timeZone_;
  ScopedEnvironment now_;
};

TEST_P(FaultWalk, EveryFailedOperationKeepsOldOrNewFilesAndLeavesNoTemporary) {
  const WritingRun& run = GetParam();
  const RunOutcome first = RunOn(DemoBoard(), run);
  ASSERT_EQ(first.ExitCode, 0) << first.ErrorLine;
  const BoardTree before = WithOldOutputs(DemoBoard(), first.Board);
  const RunOutcome clean = RunOn(before, run);
  ASSERT_EQ(clean.ExitCode, 0) << clean.ErrorLine;
  ASSERT_NE(clean.Board, before) << "the run writes nothing";

  constexpr int kMostOperations = 10000;
  const struct {
    int Code;
    bool UnnamedFiles;
  } walks[] = {{dos_error::kDiskWrite, true},
               {dos_error::kAccessDenied, true},
               {dos_error::kDiskWrite, false}};
  for (const auto [code, unnamedFiles] : walks) {
    SCOPED_TRACE(unnamedFiles ? "unnamed temporary files" : "named temporary files");
    int n = 1;
    for (; n <= kMostOperations; ++n) {
      std::optional<std::string> failed;
      RunOutcome outcome;
      {
        const NthOperationFails seam(n, code, unnamedFiles);
        outcome = RunOn(before, run);
        failed = seam.Failed();
      }
      if (!failed) {
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.ErrorLine;
        EXPECT_EQ(outcome.Board, clean.Board);
        break;
      }
      SCOPED_TRACE("operation " + std::to_string(n) + " (" + *failed + ") fails with " +
                   std::to_string(code));
      EXPECT_EQ(outcome.ExitCode, code) << "a failure reported as success or as another error";
      EXPECT_TRUE(outcome.ErrorLine.starts_with("Runtime error " + std::to_string(code) + " at "))
          << outcome.ErrorLine;
      EXPECT_EQ(OldOrNewFaults(before, clean.Board, outcome.Board), "");
    }
    EXPECT_GT(n, 1) << "no file operation was made to fail";
    EXPECT_LT(n, kMostOperations);
  }
}

INSTANTIATE_TEST_SUITE_P(WritingWords, FaultWalk, ::testing::ValuesIn(kWritingRuns),
                         [](const ::testing::TestParamInfo<WritingRun>& param) {
                           return std::string(param.param.Name);
                         });

}  // namespace
}  // namespace vosket::testing
