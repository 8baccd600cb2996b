#include "platform/process/threads.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "platform/process/run_signals.h"
#include "platform/process/system_thread.h"

namespace vosket {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VOSKET_SANITIZED_STACKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VOSKET_SANITIZED_STACKS 1
#endif
#endif

/// The stack of every thread the program starts. The deepest a word's
/// thread or a helper goes in the whole nightly run is 16 KiB (23 KiB with
/// the address sanitizer); 256 KiB leaves room for a frame with a buffer of
/// its own (the platform has one of 64 KiB) and a C library that takes more.
/// The sanitizers' frames and their own work take more, so their builds give
/// each thread 1 MiB. The system's default would be 8 MiB of address space a
/// thread, which a limited one (ulimit -v) soon runs out of.
#ifdef VOSKET_SANITIZED_STACKS
constexpr std::size_t kStackBytes = std::size_t{1} << 20U;
#else
constexpr std::size_t kStackBytes = std::size_t{256} << 10U;
#endif

std::atomic<ThreadStartSeam*> gSeam = nullptr;
std::atomic<std::size_t> gStarts = 0;

}  // namespace

void InstallThreadStartSeam(ThreadStartSeam* seam) {
  gStarts = 0;
  gSeam = seam;
}

std::optional<Thread> StartThread(std::function<void()> body) noexcept {
  if (ThreadStartSeam* seam = gSeam; seam != nullptr && seam->Refuses(gStarts++)) {
    return std::nullopt;
  }
  std::unique_ptr<std::function<void()>> task(new (std::nothrow) std::function<void()>());
  if (!task) return std::nullopt;
  *task = std::move(body);
  // The new thread takes the signal mask of this one: the signals that end
  // a run are held back there from its first instruction.
  const EndingSignalsHeld held;
  SystemThread* thread = StartSystemThread(task, kStackBytes);
  if (thread == nullptr) return std::nullopt;
  return Thread(thread);
}

}  // namespace vosket
