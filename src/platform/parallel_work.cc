#include "platform/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/run_signals.h"

namespace vosket {

namespace {

std::atomic<unsigned> gWorkThreads = 0;

/// The machine's cores, counted once (each count reads the system's files).
unsigned Cores() {
  static const unsigned kCores = std::max(1U, std::thread::hardware_concurrency());
  return kCores;
}

/// One call of RunInParallel: its parts, taken one at a time by the calling
/// thread and by the helpers that join it.
struct Job {
  Job(std::size_t parts, const std::function<void(std::size_t)>& work)
      : Parts(parts), Work(work), Errors(parts) {}

  /// Takes parts until none is left or one has failed. A part once taken
  /// always runs, so every part below a failing one runs and the lowest
  /// error is among those seen.
  void TakeParts() {
    while (!Failed) {
      const std::size_t part = Next++;
      if (part >= Parts) return;
      try {
        Work(part);
      } catch (...) {
        Errors[part] = std::current_exception();
        Failed = true;
      }
    }
  }

  const std::size_t Parts;
  const std::function<void(std::size_t)>& Work;
  std::atomic<std::size_t> Next = 0;
  std::atomic<bool> Failed = false;
  std::vector<std::exception_ptr> Errors;

  std::mutex Lock;
  std::condition_variable HelpersDone;
  bool Closed = false;   // guarded by Lock: no helper joins any more
  unsigned Helping = 0;  // guarded by Lock
};

/// Threads that stay for the program's life and help the calls of
/// RunInParallel, so that a call starts no thread of its own. A call asks
/// for helpers and works on its parts itself; a helper that comes when the
/// call is over has nothing to do. They also run the tasks of RunBeside; at
/// the program's end they finish every task given them.
class Helpers {
 public:
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;
  ~Helpers() {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      stopping_ = true;
    }
    waiting_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  static Helpers& Instance() {
    static Helpers helpers;
    return helpers;
  }

  /// Asks `count` helpers to join the job.
  void Ask(const std::shared_ptr<Job>& job, std::size_t count) {
    Start(count, [job] { Help(*job); });
  }

  /// Has `count` helpers run `task`, soon.
  void Start(std::size_t count, const std::function<void()>& task) {
    {
      // A new thread starts with the signals that end a run held back, so
      // that none is ever handled there.
      const EndingSignalsHeld held;
      const std::lock_guard<std::mutex> guard(lock_);
      // As many threads as all calls at once have asked for, up to the
      // machine's cores; a call never waits for a helper to come.
      const std::size_t most = Cores();
      const std::size_t wanted = std::min(most, queue_.size() + count + busy_);
      while (threads_.size() < wanted) {
        threads_.emplace_back([this] { Serve(); });
      }
      for (std::size_t n = 0; n < count; ++n) queue_.push_back(task);
    }
    if (count == 1) {
      waiting_.notify_one();
    } else {
      waiting_.notify_all();
    }
  }

 private:
  Helpers() = default;

  void Serve() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
      waiting_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      const std::function<void()> task = std::move(queue_.front());
      queue_.pop_front();
      ++busy_;
      guard.unlock();
      task();
      guard.lock();
      --busy_;
    }
  }

  static void Help(Job& job) {
    {
      const std::lock_guard<std::mutex> guard(job.Lock);
      if (job.Closed) return;
      ++job.Helping;
    }
    job.TakeParts();
    const std::lock_guard<std::mutex> guard(job.Lock);
    if (--job.Helping == 0) job.HelpersDone.notify_all();
  }

  std::mutex lock_;
  std::condition_variable waiting_;
  std::deque<std::function<void()>> queue_;  // guarded by lock_
  std::size_t busy_ = 0;                     // guarded by lock_
  bool stopping_ = false;                    // guarded by lock_
  std::vector<std::thread> threads_;         // guarded by lock_
};

}  // namespace

unsigned WorkThreads() {
  const unsigned chosen = gWorkThreads;
  return chosen != 0 ? chosen : Cores();
}

void SetWorkThreads(unsigned threads) { gWorkThreads = threads; }

void RunBeside(const std::function<void()>& task) {
  if (WorkThreads() <= 1) {
    task();
    return;
  }
  Helpers::Instance().Start(1, task);
}

void RunInParallel(std::size_t parts, const std::function<void(std::size_t)>& work) {
  const std::size_t threads = std::min<std::size_t>(WorkThreads(), parts);
  if (threads <= 1) {
    for (std::size_t part = 0; part < parts; ++part) work(part);
    return;
  }
  const auto job = std::make_shared<Job>(parts, work);
  Helpers::Instance().Ask(job, threads - 1);
  job->TakeParts();
  {
    // Helpers that have not joined yet find the job closed; those that have
    // are waited for, since `work` is the caller's.
    std::unique_lock<std::mutex> guard(job->Lock);
    job->Closed = true;
    job->HelpersDone.wait(guard, [&] { return job->Helping == 0; });
  }
  // Taken out of the job, which a helper that comes late may be the last to let go.
  for (std::exception_ptr& error : job->Errors) {
    if (error) std::rethrow_exception(std::exchange(error, nullptr));
  }
}

}  // namespace vosket
