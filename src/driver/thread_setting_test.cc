#include "driver/thread_setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vosket {
namespace {

TEST(ThreadSetting, FollowsTheCpusAllowedUnlessTheVariableSaysHowMany) {
  const struct {
    std::optional<std::string> Value;
    unsigned Cpus;
    unsigned Threads;
    std::string Complaint;
  } cases[] = {
      {std::nullopt, 15, 15, ""},
      {std::nullopt, 1, 1, ""},
      // A process that may use no CPU it can count still has its own thread.
      {std::nullopt, 0, 1, ""},
      {"", 6, 6, ""},
      {"0", 6, 6, ""},
      {"1", 6, 1, ""},
      {"4", 6, 4, ""},
      // More threads than CPUs, as asked.
      {"32", 6, 32, ""},
      {"007", 6, 7, ""},
      {"1024", 2, 1024, ""},
      {"abc", 6, 6,
       "VOSKET_THREADS=abc is no number of threads (0 to 1024); using the 6 CPUs allowed"},
      {"-2", 1, 1,
       "VOSKET_THREADS=-2 is no number of threads (0 to 1024); using the 1 CPU allowed"},
      {"+3", 4, 4,
       "VOSKET_THREADS=+3 is no number of threads (0 to 1024); using the 4 CPUs allowed"},
      {" 3", 4, 4,
       "VOSKET_THREADS= 3 is no number of threads (0 to 1024); using the 4 CPUs allowed"},
      {"3x", 4, 4,
       "VOSKET_THREADS=3x is no number of threads (0 to 1024); using the 4 CPUs allowed"},
      {"1025", 4, 4,
       "VOSKET_THREADS=1025 is no number of threads (0 to 1024); using the 4 CPUs allowed"},
      {"99999999999999999999", 4, 4,
       "VOSKET_THREADS=99999999999999999999 is no number of threads (0 to 1024); using the 4 CPUs "
       "allowed"},
      // The line stays one line.
      {"2\n3", 4, 4,
       "VOSKET_THREADS=2?3 is no number of threads (0 to 1024); using the 4 CPUs allowed"},
  };
  for (const auto& test : cases) {
    const std::string shown = test.Value ? "\"" + *test.Value + "\"" : "unset";
    const ThreadSetting setting = ReadThreadSetting(test.Value, test.Cpus);
    EXPECT_EQ(setting.Threads, test.Threads) << shown << " on " << test.Cpus << " CPUs";
    EXPECT_EQ(setting.Complaint, test.Complaint) << shown;
  }
}

}  // namespace
}  // namespace vosket
