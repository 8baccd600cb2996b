// The signals that end a run, each sent to a child process that writes
// named temporary files: every name the run has made goes, however many,
// also one made while the signal is handled, and none is made after.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "platform/process/run_signals.h"
#include "support/fault_plan.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::TempDirectory;

/// Runs `body` in a child process with the run's signals installed; the
/// child's wait status. A child that comes to the end of `body` exits with 0.
int InChild(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    InstallRunSignals();
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

bool KilledBy(int status, int signalNumber) {
  return WIFSIGNALED(status) && WTERMSIG(status) == signalNumber;
}

/// Makes a new file of the name `path` through a registered name.
int MakeFile(TemporaryName& name, const std::string& path) {
  return name.Make(
      [&] { return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
}

TEST(RunSignals, EveryNamedTemporaryOfTheRunGoesHoweverMany) {
  // More files than a table of names would hold, each waiting with its name.
  constexpr int kFiles = 110;
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    const TempDirectory dir(true);
    dir.WriteFile("TEXT/BULLET1.ASC", "old");
    const int status = InChild([&] {
      // A file system without unnamed files: each temporary has its name from the start.
      const testing::NthOperationFails namedFiles(0, 0, false);
      std::vector<AtomicOutputFile> files;
      for (int i = 0; i < kFiles; ++i) {
        files.push_back(AtomicOutputFile::Create("TEXT\\BULLET" + std::to_string(i) + ".ASC"));
        files.back().Write("half");
      }
      ::raise(signalNumber);
    });
    EXPECT_TRUE(KilledBy(status, signalNumber)) << status;
    EXPECT_EQ(dir.ListNames("TEXT"), "BULLET1.ASC") << signalNumber;
    EXPECT_EQ(dir.ReadFile("TEXT/BULLET1.ASC"), "old");
  }
}

TEST(RunSignals, ANameThatIsNoLongerTheRunsOwnFileStays) {
  const TempDirectory dir(true);
  const std::string path = (dir.Path() / "LIST.DIR.vsk-AbC123").string();
  const int status = InChild([&] {
    TemporaryName name(path);
    if (MakeFile(name, path) < 0) ::_exit(2);
    // Another program's file has taken the name since.
    ::unlink(path.c_str());
    ::close(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    ::raise(SIGTERM);
  });
  EXPECT_TRUE(KilledBy(status, SIGTERM)) << status;
  EXPECT_EQ(dir.ListNames(), "LIST.DIR.vsk-AbC123");
}

/// Waits, at most a few seconds, until `flag` is set.
void AwaitFlag(const std::atomic<bool>& flag) {
  for (int waited = 0; !flag && waited < 5000; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(RunSignals, ANameMadeWhileTheSignalIsHandledGoesToo) {
  const TempDirectory dir(true);
  const std::string during = (dir.Path() / "DURING.ASC.vsk-AAAAAA").string();
  const int status = InChild([&] {
    // Many names of one file, so that the removal takes a while: each is a
    // link of its own, removed in turn.
    constexpr int kNames = 3000;
    const std::string first = (dir.Path() / "MANY.ASC.vsk-000000").string();
    const int fd = ::open(first.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    std::vector<std::unique_ptr<TemporaryName>> names;
    for (int i = 0; i < kNames; ++i) {
      const std::string path =
          (dir.Path() / ("MANY" + std::to_string(i) + ".ASC.vsk-111111")).string();
      names.push_back(std::make_unique<TemporaryName>(path));
      names.back()->Make([&] { return ::link(first.c_str(), path.c_str()) == 0 ? fd : -1; });
    }
    ::unlink(first.c_str());
    std::atomic<bool> naming = false;
    {
      // Started with the ending signals held, as the program's threads are.
      const EndingSignalsHeld held;
      // Its name is made a moment after the signal came.
      std::thread([&] {
        TemporaryName name(during);
        name.Make([&] {
          naming = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          return ::open(during.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        });
        while (true) ::pause();
      }).detach();
    }
    AwaitFlag(naming);
    ::raise(SIGTERM);
  });
  EXPECT_TRUE(KilledBy(status, SIGTERM)) << status;
  EXPECT_EQ(dir.ListNames(), "");
}

TEST(RunSignals, NoNameIsMadeOnceTheSignalHasCome) {
  const TempDirectory dir(true);
  const std::string during = (dir.Path() / "DURING.ASC.vsk-AAAAAA").string();
  const std::string after = (dir.Path() / "AFTER.ASC.vsk-BBBBBB").string();
  // Told by the child when a name is made after the signal came.
  int told[2];
  ASSERT_EQ(::pipe(told), 0);
  const int status = InChild([&] {
    ::close(told[0]);
    std::atomic<bool> naming = false;
    std::atomic<bool> lateOneTries = false;
    {
      const EndingSignalsHeld held;
      // Its name is being made when the signal comes, and is made only once
      // the other thread has tried to make one after the signal.
      std::thread([&] {
        TemporaryName name(during);
        name.Make([&] {
          naming = true;
          AwaitFlag(lateOneTries);
          // Time enough for the other thread to make its name, had it not been stopped.
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          return ::open(during.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        });
        while (true) ::pause();
      }).detach();
      std::thread([&] {
        while (!RunEnding()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lateOneTries = true;
        TemporaryName name(after);
        name.Make([&] {
          [[maybe_unused]] const ssize_t said = ::write(told[1], "!", 1);
          return ::open(after.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        });
        while (true) ::pause();
      }).detach();
    }
    AwaitFlag(naming);
    ::raise(SIGTERM);
  });
  ::close(told[1]);
  char heard = 0;
  EXPECT_EQ(::read(told[0], &heard, 1), 0) << "a name was made after the signal came";
  ::close(told[0]);
  EXPECT_TRUE(KilledBy(status, SIGTERM)) << status;
  EXPECT_EQ(dir.ListNames(), "");
}

}  // namespace
}  // namespace vosket
