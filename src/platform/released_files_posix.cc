#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/released_files.h"
#include "platform/run_signals.h"

namespace vosket {

namespace {

/// The thread that closes released files, started with the first of them.
class Closer {
 public:
  // The thread starts with the signals that end a run held back (see
  // CloseLater), so that none is ever handled there.
  Closer() : thread_([this] { CloseUntilStopped(); }) {}
  Closer(const Closer&) = delete;
  Closer& operator=(const Closer&) = delete;
  ~Closer() {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      stopping_ = true;
    }
    waiting_.notify_one();
    thread_.join();
  }

  void Add(FileDescriptor fd) {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      files_.push_back(std::move(fd));
    }
    waiting_.notify_one();
  }

 private:
  void CloseUntilStopped() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
      waiting_.wait(guard, [this] { return stopping_ || !files_.empty(); });
      if (files_.empty()) return;
      FileDescriptor next = std::move(files_.front());
      files_.pop_front();
      guard.unlock();
      // Only read, so nothing can be lost at this close.
      next.Close();
      guard.lock();
    }
  }

  std::mutex lock_;
  std::condition_variable waiting_;
  std::deque<FileDescriptor> files_;  // guarded by lock_
  bool stopping_ = false;             // guarded by lock_
  std::thread thread_;                // last: it uses everything above
};

Closer& TheCloser() {
  const EndingSignalsHeld held;
  static Closer closer;
  return closer;
}

}  // namespace

void CloseLater(FileDescriptor fd) { TheCloser().Add(std::move(fd)); }

}  // namespace vosket
