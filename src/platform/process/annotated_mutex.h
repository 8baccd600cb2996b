#pragma once

#include <condition_variable>
#include <mutex>

// What a lock guards, said so that Clang's -Wthread-safety checks it; other
// compilers take the marks as nothing.
#if defined(__clang__)
#define VOSKET_THREAD_MARK(x) __attribute__((x))
#else
#define VOSKET_THREAD_MARK(x)
#endif
#define CAPABILITY(x) VOSKET_THREAD_MARK(capability(x))
#define SCOPED_CAPABILITY VOSKET_THREAD_MARK(scoped_lockable)
#define GUARDED_BY(x) VOSKET_THREAD_MARK(guarded_by(x))
#define PT_GUARDED_BY(x) VOSKET_THREAD_MARK(pt_guarded_by(x))
#define REQUIRES(...) VOSKET_THREAD_MARK(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) VOSKET_THREAD_MARK(acquire_capability(__VA_ARGS__))
#define RELEASE(...) VOSKET_THREAD_MARK(release_capability(__VA_ARGS__))
#define EXCLUDES(...) VOSKET_THREAD_MARK(locks_excluded(__VA_ARGS__))

namespace vosket {

/// A std::mutex whose holders Clang can check.
class CAPABILITY("mutex") Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  ~Mutex() = default;

 private:
  friend class MutexLock;
  std::mutex mutex_;
};

/// Holds a Mutex while it lives; waits on a condition with it.
class SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : lock_(mutex.mutex_) {}
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;
  ~MutexLock() RELEASE() = default;

  /// Lets go of the lock until `condition` is notified (or wakes without
  /// cause), and holds it again before it returns: callers wait in a loop.
  void Wait(std::condition_variable& condition) { condition.wait(lock_); }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace vosket
