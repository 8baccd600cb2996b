#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>

#include "platform/process/system_thread.h"
#include "platform/process/threads.h"

namespace vosket {

struct SystemThread {
  pthread_t Id{};
};

namespace {

void* RunBody(void* body) {
  const std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(body));
  (*task)();
  return nullptr;
}

/// Where the address space is limited (ulimit -v), keeps glibc's malloc to
/// as many arenas for the threads as fit in a quarter of it. Each arena takes
/// 64 MiB of address space as it is made, so 32 threads would ask for 2 GiB
/// however little they use; a thread whose arena cannot be made takes each
/// allocation from the system itself, many times slower. Threads beyond the
/// arenas share them.
void FitArenasToAddressSpace() noexcept {
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  constexpr rlim_t kArenaBytes = sizeof(long) >= 8 ? rlim_t{64} << 20U : rlim_t{1} << 20U;
  constexpr rlim_t kMostArenas = 64;
  const rlim_t arenas = std::clamp<rlim_t>(limit.rlim_cur / 4 / kArenaBytes, 1, kMostArenas);
  ::mallopt(M_ARENA_MAX, static_cast<int>(arenas));
#endif
}

}  // namespace

SystemThread* StartSystemThread(std::unique_ptr<std::function<void()>>& body,
                                std::size_t stackBytes) noexcept {
  // Before the first thread, which would make the first arena.
  static const bool kArenasFitted = (FitArenasToAddressSpace(), true);
  static_cast<void>(kArenasFitted);
  std::unique_ptr<SystemThread> thread(new (std::nothrow) SystemThread);
  pthread_attr_t attributes;
  if (!thread || ::pthread_attr_init(&attributes) != 0) return nullptr;
  // A size the system takes for too small keeps its own default.
  static_cast<void>(::pthread_attr_setstacksize(&attributes, stackBytes));
  const int started = ::pthread_create(&thread->Id, &attributes, RunBody, body.get());
  ::pthread_attr_destroy(&attributes);
  if (started != 0) return nullptr;
  static_cast<void>(body.release());
  return thread.release();
}

void Thread::Ending::operator()(SystemThread* thread) const noexcept {
  ::pthread_join(thread->Id, nullptr);
  delete thread;
}

unsigned CpusAllowed() {
#ifdef __linux__
  // As many CPUs as the kernel may have: the set grows until it holds them.
  for (std::size_t cpus = 1024; cpus <= std::size_t{1} << 20U; cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) break;
    const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(bytes, set);
    if (::sched_getaffinity(0, bytes, set) == 0) {
      const int allowed = CPU_COUNT_S(bytes, set);
      CPU_FREE(set);
      return allowed > 0 ? static_cast<unsigned>(allowed) : 1U;
    }
    CPU_FREE(set);
    if (errno != EINVAL) break;
  }
#endif
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1U;
}

}  // namespace vosket
