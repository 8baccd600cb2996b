#include "driver/word_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/utility_config.h"
#include "platform/process/run_error.h"
#include "support/memory_console.h"
#include "words/user_table.h"
#include "words/word_context.h"

namespace vosket {
namespace {

/// What a run of made-up words needs around them.
struct Surroundings {
  MemoryConsole Screen;
  UtilityConfig Config;
  std::string DataDirectory = "DATA\\";
  std::string BulletinDirectory = "TEXT\\";
  std::string BbsName = "Test";
  UserTable Table;
  TopFifteenTable Top;
  WordContext Context{Screen, Config, DataDirectory, BulletinDirectory, BbsName, 0, Table, Top};
};

/// The disk of a word A that is full while word B runs beside it, as when B
/// holds the space that A needs; one word after the other, A never meets it.
class HeldDisk {
 public:
  /// With `beside`, the first A and B wait for each other, as words running
  /// side by side meet; else they run one after the other.
  explicit HeldDisk(bool beside) : beside_(beside) {}

  bool Run(WordContext& context, std::string_view word) {
    context.Screen.WriteLine(std::string(word) + " runs");
    std::unique_lock<std::mutex> lock(mutex_);
    if (word == "B") {
      ++bCalls_;
      bRunning_ = true;
      changed_.notify_all();
      // The first B waits until A has met the full disk, then ends.
      if (beside_ && bCalls_ == 1) changed_.wait_for(lock, kPatience, [this] { return aMetIt_; });
      bRunning_ = false;
      return true;
    }
    ++aCalls_;
    if (beside_ && aCalls_ == 1) changed_.wait_for(lock, kPatience, [this] { return bRunning_; });
    if (bRunning_) {
      aMetIt_ = true;
      changed_.notify_all();
      throw RunError{dos_error::kDiskWrite, "writing TEXT\\A.ASC", {}};
    }
    return true;
  }

  int ACalls() {
    const std::lock_guard<std::mutex> guard(mutex_);
    return aCalls_;
  }
  int BCalls() {
    const std::lock_guard<std::mutex> guard(mutex_);
    return bCalls_;
  }

 private:
  static constexpr std::chrono::seconds kPatience{10};
  bool beside_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int aCalls_ = 0;
  int bCalls_ = 0;
  bool bRunning_ = false;
  bool aMetIt_ = false;
};

TEST(WordRunner, AWordThatMetALimitBesideOthersIsCarriedOutAgainAlone) {
  for (const unsigned threads : {1U, 4U}) {
    Surroundings around;
    HeldDisk disk(threads > 1);
    const std::vector<std::string> words = {"A", "B"};
    const bool done = RunWordsByPlan(
        around.Context, words, {Shares::Nothing, Shares::Nothing}, threads,
        [&](WordContext& context, std::string_view word) { return disk.Run(context, word); });
    EXPECT_TRUE(done) << threads;
    // Only what the words do the second time is shown.
    EXPECT_EQ(around.Screen.Text(), "A runs\nB runs\n") << threads;
    EXPECT_EQ(disk.ACalls(), threads == 1 ? 1 : 2);
    EXPECT_EQ(disk.BCalls(), threads == 1 ? 1 : 2);
  }
}

TEST(WordRunner, AWordThatMeetsTheLimitAloneStopsTheRun) {
  Surroundings around;
  std::atomic<int> calls = 0;
  const std::vector<std::string> words = {"A", "B"};
  try {
    RunWordsByPlan(around.Context, words, {Shares::Nothing, Shares::Nothing}, 4,
                   [&](WordContext& context, std::string_view word) {
                     context.Screen.WriteLine(std::string(word) + " runs");
                     if (word == "A") {
                       ++calls;
                       throw RunError{dos_error::kTooManyOpenFiles, "creating TEXT\\A.ASC", {}};
                     }
                     return true;
                   });
    FAIL() << "the run went on";
  } catch (const RunError& error) {
    EXPECT_EQ(error.Code, dos_error::kTooManyOpenFiles);
  }
  // Once beside B, once alone; B's text is never shown.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(around.Screen.Text(), "A runs\n");
}

TEST(WordRunner, AnErrorThatIsNoLimitStopsAtOnce) {
  Surroundings around;
  std::atomic<int> calls = 0;
  const std::vector<std::string> words = {"A", "B"};
  EXPECT_THROW(RunWordsByPlan(around.Context, words, {Shares::Nothing, Shares::Nothing}, 4,
                              [&](WordContext& /*context*/, std::string_view word) {
                                if (word == "A") {
                                  ++calls;
                                  throw RunError{dos_error::kFileNotFound, "opening X", {}};
                                }
                                return true;
                              }),
               RunError);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vosket
