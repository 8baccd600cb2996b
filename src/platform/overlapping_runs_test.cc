// Two runs that write lists through the same temporary name (TEMP.DIR beside
// the lists) at the same time, each in a thread of its own, taken step by step
// through their file operations so that one interleaving is forced each time.
// Whatever the order, each run either puts its own list in place or stops with
// a runtime error that leaves its list as it was; no run ever puts its bytes
// in the other's list.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/fault_seam.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::TempDirectory;

/// Lets the writers of the test go on one at a time: each file operation on
/// a watched file parks its writer until the test lets it take one more step.
class StepByStep : public FaultSeam {
 public:
  static constexpr int kWriters = 2;

  StepByStep() { InstallFaultSeam(this); }
  StepByStep(const StepByStep&) = delete;
  StepByStep& operator=(const StepByStep&) = delete;
  ~StepByStep() override { InstallFaultSeam(nullptr); }

  /// Marks the calling thread as writer `writer`.
  static void BeWriter(int writer) { tWriter = writer; }

  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override {
    if (tWriter < 0) return std::nullopt;
    std::unique_lock<std::mutex> lock(mutex_);
    Writer& self = writers_[tWriter];
    self.Parked = true;
    self.At = operation;
    self.Path = hostPath;
    changed_.notify_all();
    changed_.wait(lock, [&] { return self.Go; });
    self.Go = false;
    self.Parked = false;
    return std::nullopt;
  }

  void Finished(int writer) {
    const std::lock_guard<std::mutex> lock(mutex_);
    writers_[writer].Done = true;
    changed_.notify_all();
  }

  /// Waits until the writer is parked at an operation or done.
  void Settle(int writer) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A writer blocked by the other one's lock gets on when that one moves.
    changed_.wait_for(lock, std::chrono::seconds(5),
                      [&] { return writers_[writer].Parked || writers_[writer].Done; });
  }

  /// Lets the writer go on, one operation after another, until it is parked
  /// at `operation` on a file named `name` (and has not done it yet) or is done.
  void RunUntil(int writer, FileOperation operation, std::string_view name) {
    Settle(writer);
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        const Writer& w = writers_[writer];
        if (w.Done) return;
        if (w.Parked && w.At == operation && w.Path.ends_with(name)) return;
        writers_[writer].Go = true;
        writers_[writer].Parked = false;
        changed_.notify_all();
      }
      Settle(writer);
    }
  }

  void RunToEnd(int writer) { RunUntil(writer, FileOperation::Close, "\n(never)"); }

 private:
  struct Writer {
    bool Parked = false;
    bool Go = false;
    bool Done = false;
    FileOperation At = FileOperation::Create;
    std::string Path;
  };

  static thread_local int tWriter;
  std::mutex mutex_;
  std::condition_variable changed_;
  Writer writers_[kWriters];
};

thread_local int StepByStep::tWriter = -1;

struct ListWriter {
  std::string List;
  std::string Bytes;
  std::optional<RunError> Error{};
};

void WriteList(StepByStep& steps, int writer, ListWriter& job) {
  StepByStep::BeWriter(writer);
  try {
    AtomicOutputFile file = AtomicOutputFile::CreateVia("DATA\\" + job.List, "DATA\\TEMP.DIR");
    file.Write(job.Bytes);
    file.Flush();
    file.Commit();
  } catch (const RunError& error) {
    job.Error = error;
  }
  steps.Finished(writer);
}

/// One step of an interleaving: writer `Writer` goes on until it is about to
/// do `Operation` on the file `Name`.
struct Step {
  int Writer;
  FileOperation Operation;
  std::string_view Name;
};

struct Interleaving {
  std::string_view Name;
  std::vector<Step> Steps;
};

const Interleaving kInterleavings[] = {
    // The second run has tested the temporary name before the first one made
    // its file, and takes that name over after.
    {"SecondTakesTheNameOver",
     {{0, FileOperation::Create, "TEMP.DIR"},
      {1, FileOperation::Delete, "TEMP.DIR"},
      {0, FileOperation::Rename, "UTILS.DIR"},
      {1, FileOperation::Rename, "SYSOP.DIR"}}},
    {"BothPastTheTestBeforeEitherCreates",
     {{0, FileOperation::Create, "TEMP.DIR"},
      {1, FileOperation::Create, "TEMP.DIR"},
      {0, FileOperation::Rename, "UTILS.DIR"},
      {1, FileOperation::Rename, "SYSOP.DIR"}}},
    {"SecondStartsWhileTheFirstCommits",
     {{0, FileOperation::Rename, "UTILS.DIR"},
      {1, FileOperation::Create, "TEMP.DIR"},
      {0, FileOperation::Close, "UTILS.DIR"},
      {1, FileOperation::Rename, "SYSOP.DIR"}}},
    {"OneAfterTheOther", {{0, FileOperation::Close, "(end)"}, {1, FileOperation::Close, "(end)"}}},
};

void PrintTo(const Interleaving& interleaving, std::ostream* out) { *out << interleaving.Name; }

class OverlappingRuns : public ::testing::TestWithParam<Interleaving> {};

TEST_P(OverlappingRuns, EachListIsItsOwnOrAsItWas) {
  const TempDirectory dir(true);
  dir.WriteFile("DATA/UTILS.DIR", "old utilities");
  dir.WriteFile("DATA/SYSOP.DIR", "old sysop files");
  ListWriter jobs[] = {{"UTILS.DIR", "new utilities"}, {"SYSOP.DIR", "new sysop files"}};
  {
    StepByStep steps;
    std::thread first(WriteList, std::ref(steps), 0, std::ref(jobs[0]));
    std::thread second(WriteList, std::ref(steps), 1, std::ref(jobs[1]));
    for (const Step& step : GetParam().Steps)
      steps.RunUntil(step.Writer, step.Operation, step.Name);
    steps.RunToEnd(0);
    steps.RunToEnd(1);
    first.join();
    second.join();
  }
  const std::string old[] = {"old utilities", "old sysop files"};
  for (int writer = 0; writer < StepByStep::kWriters; ++writer) {
    const ListWriter& job = jobs[writer];
    const std::string& expected = job.Error ? old[writer] : job.Bytes;
    EXPECT_EQ(dir.ReadFile("DATA/" + job.List), expected)
        << job.List << (job.Error ? " after " + job.Error->Place : std::string(" committed"));
    if (job.Error) {
      EXPECT_EQ(job.Error->Code, dos_error::kAccessDenied) << job.Error->Place;
    }
  }
  EXPECT_EQ(dir.ListNames("DATA"), "SYSOP.DIR UTILS.DIR");
}

INSTANTIATE_TEST_SUITE_P(Interleavings, OverlappingRuns, ::testing::ValuesIn(kInterleavings),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
}  // namespace vosket
