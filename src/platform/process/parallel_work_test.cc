/*
 * Checks how RunInParallel and RunBeside share out work at thread counts set through
 * SetWorkThreads. Per-part counters show that no part is lost or run twice, and failing parts show
 * which exception reaches the caller. Two tests also refuse thread starts, wholly or in part, and
 * expect the same results from fewer threads. The thread count outlives a test, so the fixture
 * resets it after each one.
 */
#include "platform/process/parallel_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/emulated_death_tests.h"
#include "support/thread_starts.h"

namespace vosket {
namespace {

/// Puts the thread count back for the tests after.
class ParallelWork : public ::testing::Test {
 protected:
  void TearDown() override { SetWorkThreads(0); }
};

TEST_F(ParallelWork, EveryPartRunsOnceOnAnyNumberOfThreads) {
  for (const unsigned threads : {1U, 2U, 8U}) {
    SetWorkThreads(threads);
    // Atomic counters, because a part wrongly handed out twice could be counted by two threads at
    // once.
    std::vector<std::atomic<int>> runs(1000);
    RunInParallel(runs.size(), [&](std::size_t part) { ++runs[part]; });
    for (std::size_t part = 0; part < runs.size(); ++part) {
      ASSERT_EQ(runs[part], 1) << "part " << part << " on " << threads << " threads";
    }
  }
}

TEST_F(ParallelWork, OneThreadRunsThePartsInOrderAndStopsAtTheFirstError) {
  SetWorkThreads(1);
  // A plain vector is enough here: with one thread, the parts run one after another on the caller.
  std::vector<std::size_t> seen;
  EXPECT_THROW(RunInParallel(10,
                             [&](std::size_t part) {
                               seen.push_back(part);
                               // Thrown after the push, so part 3 is itself recorded while parts 4
                               // to 9 must never appear.
                               if (part == 3) throw std::runtime_error("part 3");
                             }),
               std::runtime_error);
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST_F(ParallelWork, TheLowestFailingPartIsTheErrorReported) {
  SetWorkThreads(8);
  for (int round = 0; round < 20; ++round) {
    try {
      RunInParallel(64, [](std::size_t part) {
        // Half of the 64 parts fail, so several errors can compete within one round; the repeated
        // rounds vary the timing.
        if (part % 2 == 1) throw std::runtime_error("part " + std::to_string(part));
      });
      FAIL() << "no error";
    } catch (const std::runtime_error& error) {
      // Part 1 is begun before any other part can fail, so its error stands first.
      EXPECT_STREQ(error.what(), "part 1");
    }
  }
}

TEST_F(ParallelWork, WhereNoHelperCanStartTheCallingThreadDoesEveryPartAndEveryTask) {
  // In a process of its own, where no earlier test has started a helper.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::DeathTestChildrenStartThroughTheEmulator();
  // The child reports through its exit code. It is 0 only if a start was really refused, each of
  // the 100 parts ran once and on the caller, and the task had already run there when RunBeside
  // returned, which is why nothing waits for it.
  EXPECT_EXIT(
      {
        const testing::RefusedThreadStarts refused(testing::EveryStart);
        SetWorkThreads(8);
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<int> elsewhere = 0;
        std::vector<int> runs(100, 0);
        RunInParallel(runs.size(), [&](std::size_t part) {
          ++runs[part];
          if (std::this_thread::get_id() != caller) ++elsewhere;
        });
        bool besideHere = false;
        RunBeside([&] { besideHere = std::this_thread::get_id() == caller; });
        const bool once = std::all_of(runs.begin(), runs.end(), [](int run) { return run == 1; });
        std::exit(refused.Refusals() > 0 && once && elsewhere == 0 && besideHere ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ParallelWork, HelpersThatCannotStartAreFewerHelpersAndTheLowestErrorStillStands) {
  SetWorkThreads(64);
  // Every other start refused, beyond the helpers earlier calls started.
  const testing::RefusedThreadStarts refused([](std::size_t start) { return start % 2 == 0; });
  // The refusals stay in force through all rounds, so both the complete run and the failing run
  // are tried with whatever helpers exist by then.
  for (int round = 0; round < 5; ++round) {
    std::vector<std::atomic<int>> runs(500);
    RunInParallel(runs.size(), [&](std::size_t part) { ++runs[part]; });
    for (std::size_t part = 0; part < runs.size(); ++part) ASSERT_EQ(runs[part], 1) << part;
    try {
      RunInParallel(64, [](std::size_t part) {
        if (part % 2 == 1) throw std::runtime_error("part " + std::to_string(part));
      });
      FAIL() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "part 1");
    }
  }
}

TEST_F(ParallelWork, NoPartsIsNothingToDo) {
  // The body fails the test if it is called even once.
  RunInParallel(0, [](std::size_t) { FAIL(); });
}

}  // namespace
}  // namespace vosket
