#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace vosket {

/// A host's thread, as the platform keeps it.
struct SystemThread;

/// A thread that StartThread started. Going, or Join, waits for its end.
class Thread {
 public:
  Thread(Thread&& other) noexcept = default;
  /// Waits for the end of the thread it held before.
  Thread& operator=(Thread&& other) noexcept = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread() = default;

  /// Waits for the thread's end; once ended, nothing more to wait for.
  void Join() noexcept { thread_.reset(); }

 private:
  friend std::optional<Thread> StartThread(std::function<void()> body) noexcept;
  /// Waits for the thread's end and lets go of it.
  struct Ending {
    void operator()(SystemThread* thread) const noexcept;
  };
  explicit Thread(SystemThread* thread) : thread_(thread) {}

  std::unique_ptr<SystemThread, Ending> thread_;
};

/// Every thread of the program starts here: `body` runs on a new thread, with
/// SIGINT, SIGTERM and SIGHUP held back (the main thread takes them), on a
/// stack large enough for the deepest word. None when the system cannot start
/// one (too many threads for the user, too little memory): the caller then
/// does with one thread fewer. `body` throws nothing.
std::optional<Thread> StartThread(std::function<void()> body) noexcept;

/// The CPUs this process may run on (its affinity, as `taskset` sets it), at
/// least 1.
unsigned CpusAllowed();

/// A test's hook into the thread starts: asked before each one, with its
/// number (counted from 0 since the seam was installed), whether the system
/// is to refuse it. Nothing but a test installs one.
class ThreadStartSeam {
 public:
  ThreadStartSeam() = default;
  ThreadStartSeam(const ThreadStartSeam&) = delete;
  ThreadStartSeam& operator=(const ThreadStartSeam&) = delete;
  virtual ~ThreadStartSeam() = default;

  /// Asked from whichever thread starts one: a seam guards its own state.
  virtual bool Refuses(std::size_t start) = 0;
};

/// Makes `seam` the hook until another one (or nullptr, for none) is installed.
void InstallThreadStartSeam(ThreadStartSeam* seam);

}  // namespace vosket
