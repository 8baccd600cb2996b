#include "platform/process/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/process/threads.h"

namespace vosket {

namespace {

std::atomic<unsigned> gWorkThreads = 0;

/// The CPUs the process may use, counted once.
unsigned Allowed() {
  static const unsigned kAllowed = CpusAllowed();
  return kAllowed;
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
/// the program's end they finish every task given them. A helper that the
/// system cannot start is one helper fewer.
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
    threads_.clear();
  }

  static Helpers& Instance() {
    static Helpers helpers;
    return helpers;
  }

  /// Asks up to `count` helpers to join the job.
  void Ask(const std::shared_ptr<Job>& job, std::size_t count) {
    Start(count, [job] { Help(*job); });
  }

  /// Has a helper run `task` soon, counted until it has run; false when
  /// there is no helper to run it.
  bool StartBeside(const std::function<void()>& task) {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      ++beside_;
    }
    const std::size_t given = Start(1, [this, task] {
      task();
      const std::lock_guard<std::mutex> guard(lock_);
      if (--beside_ == 0) besideDone_.notify_all();
    });
    if (given == 0) {
      const std::lock_guard<std::mutex> guard(lock_);
      if (--beside_ == 0) besideDone_.notify_all();
    }
    return given != 0;
  }

  /// Waits until every task given to StartBeside has run.
  void WaitBeside() {
    std::unique_lock<std::mutex> guard(lock_);
    besideDone_.wait(guard, [this] { return beside_ == 0; });
  }

  /// Has up to `count` helpers run `task`, soon; how many will, none when
  /// there is no helper and the system cannot start one.
  std::size_t Start(std::size_t count, const std::function<void()>& task) {
    std::size_t given = 0;
    {
      const std::lock_guard<std::mutex> guard(lock_);
      // As many threads as all calls at once have asked for, up to the
      // threads the run may use; a call never waits for a helper to come.
      const std::size_t wanted =
          std::min<std::size_t>(WorkThreads(), queue_.size() + count + busy_);
      // Room first: a thread once started is always kept.
      threads_.reserve(wanted);
      while (threads_.size() < wanted) {
        std::optional<Thread> thread = StartThread([this] { Serve(); });
        if (!thread) break;
        threads_.push_back(std::move(*thread));
      }
      given = std::min(count, threads_.size());
      for (std::size_t n = 0; n < given; ++n) queue_.push_back(task);
    }
    if (given == 1) {
      waiting_.notify_one();
    } else if (given > 1) {
      waiting_.notify_all();
    }
    return given;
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
  std::size_t beside_ = 0;                   // guarded by lock_: RunBeside's, not yet run
  std::condition_variable besideDone_;
  bool stopping_ = false;        // guarded by lock_
  std::vector<Thread> threads_;  // guarded by lock_
};

}  // namespace

unsigned WorkThreads() {
  const unsigned chosen = gWorkThreads;
  return chosen != 0 ? chosen : Allowed();
}

unsigned SetWorkThreads(unsigned threads) { return gWorkThreads.exchange(threads); }

void RunBeside(const std::function<void()>& task) {
  bool given = false;
  if (WorkThreads() > 1) {
    try {
      given = Helpers::Instance().StartBeside(task);
    } catch (const std::bad_alloc&) {
      // No room to hand it on: it runs here.
    }
  }
  if (!given) task();
}

void WaitForWorkBeside() {
  if (WorkThreads() > 1) Helpers::Instance().WaitBeside();
}

void RunInParallel(std::size_t parts, const std::function<void(std::size_t)>& work) {
  const std::size_t threads = std::min<std::size_t>(WorkThreads(), parts);
  if (threads <= 1) {
    for (std::size_t part = 0; part < parts; ++part) work(part);
    return;
  }
  const auto job = std::make_shared<Job>(parts, work);
  try {
    Helpers::Instance().Ask(job, threads - 1);
  } catch (const std::bad_alloc&) {
    // Fewer helpers, or none: the parts are taken all the same.
  }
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
