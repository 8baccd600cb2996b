#include "platform/process/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "support/thread_starts.h"

namespace vosket {
namespace {

using testing::RefusedThreadStarts;

TEST(StartThread, RunsTheBodyOnAThreadOfItsOwnThatJoinWaitsFor) {
  std::atomic<bool> ran = false;
  std::thread::id where;
  std::optional<Thread> thread = StartThread([&] {
    where = std::this_thread::get_id();
    ran = true;
  });
  ASSERT_TRUE(thread);
  thread->Join();
  EXPECT_TRUE(ran);
  EXPECT_NE(where, std::this_thread::get_id());
  // Joined once, it has nothing more to wait for.
  thread->Join();
}

TEST(StartThread, AThreadGoingOrReplacedIsWaitedFor) {
  std::atomic<int> ended = 0;
  std::atomic<bool> released = false;
  {
    std::optional<Thread> first = StartThread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++ended;
    });
    ASSERT_TRUE(first);
    std::optional<Thread> second = StartThread([&] {
      while (!released) std::this_thread::yield();
      ++ended;
    });
    ASSERT_TRUE(second);
    // The thread it held ends before it takes the other.
    *first = std::move(*second);
    EXPECT_EQ(ended, 1);
    released = true;
  }
  EXPECT_EQ(ended, 2);
}

TEST(StartThread, AStartTheSystemRefusesIsNoThreadAndTheBodyNeverRuns) {
  const auto kept = std::make_shared<int>(0);
  std::vector<char> runs(4, 0);
  std::vector<std::optional<Thread>> threads;
  {
    const RefusedThreadStarts seam([](std::size_t start) { return start == 1 || start == 3; });
    for (char& ran : runs) {
      threads.push_back(StartThread([&ran, kept] { ran = 1; }));
    }
    EXPECT_EQ(seam.Starts(), 4U);
    EXPECT_EQ(seam.Refusals(), 2U);
  }
  for (std::optional<Thread>& thread : threads) {
    if (thread) thread->Join();
  }
  EXPECT_EQ(runs, (std::vector<char>{1, 0, 1, 0}));
  EXPECT_FALSE(threads[1]);
  EXPECT_FALSE(threads[3]);
  // What a refused body held is let go with it.
  EXPECT_EQ(kept.use_count(), 1);
}

}  // namespace
}  // namespace vosket
