#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <csignal>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/process/threads.h"

namespace vosket {
namespace {

/// The signals of those that end a run that the calling thread holds back.
std::vector<int> HeldEndingSignals() {
  sigset_t mask;
  sigemptyset(&mask);
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  std::vector<int> held;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    if (sigismember(&mask, signal) == 1) held.push_back(signal);
  }
  return held;
}

TEST(StartThread, TheThreadHoldsBackTheSignalsThatEndARunAndTheCallerKeepsItsOwn) {
  const std::vector<int> before = HeldEndingSignals();
  ASSERT_EQ(before, std::vector<int>{}) << "the test's own thread takes them";
  std::vector<int> onThread;
  std::optional<Thread> thread = StartThread([&] { onThread = HeldEndingSignals(); });
  ASSERT_TRUE(thread);
  thread->Join();
  EXPECT_EQ(onThread, (std::vector<int>{SIGINT, SIGTERM, SIGHUP}));
  EXPECT_EQ(HeldEndingSignals(), before);
}

#ifdef __linux__
/// Keeps the calling thread to its first allowed CPU while it lives, as
/// `taskset -c` does for a process.
class OnOneCpu {
 public:
  OnOneCpu() {
    EXPECT_EQ(sched_getaffinity(0, sizeof saved_, &saved_), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    EXPECT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  }
  OnOneCpu(const OnOneCpu&) = delete;
  OnOneCpu& operator=(const OnOneCpu&) = delete;
  ~OnOneCpu() { sched_setaffinity(0, sizeof saved_, &saved_); }

 private:
  cpu_set_t saved_{};
};

TEST(CpusAllowed, FollowsTheAffinityOfTheProcess) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(CpusAllowed(), static_cast<unsigned>(CPU_COUNT(&all)));
  {
    const OnOneCpu one;
    EXPECT_EQ(CpusAllowed(), 1U);
  }
  EXPECT_EQ(CpusAllowed(), static_cast<unsigned>(CPU_COUNT(&all)));
}
#endif

}  // namespace
}  // namespace vosket
