#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "platform/run_signals.h"

namespace vosket {

namespace {

// Words on several threads each keep a few named temporaries waiting; a
// temporary beyond the slots is left for the next run to remove.
constexpr int kSlots = 64;
char gNames[kSlots][PATH_MAX];
int gFiles[kSlots];
/// kFree, kClaimed while its name is written, kNamed once the handler may use it.
constexpr int kFree = 0;
constexpr int kClaimed = 1;
constexpr int kNamed = 2;
// Lock-free, so the handler may read them.
std::atomic<int> gInUse[kSlots];
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporariesAndResignal(int signalNumber) {
  const int savedErrno = errno;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (gInUse[slot].load() != kNamed) continue;
    // The name goes only while it is still this run's own file.
    struct stat opened {};
    struct stat named {};
    if (::fstat(gFiles[slot], &opened) == 0 && ::lstat(gNames[slot], &named) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
      ::unlink(gNames[slot]);
    }
  }
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigemptyset(&standard.sa_mask);
  ::sigaction(signalNumber, &standard, nullptr);
  // Delivered with its standard action as soon as this handler returns.
  ::raise(signalNumber);
  errno = savedErrno;
}

}  // namespace

void InstallRunSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  for (const int signalNumber : kEndingSignals) {
    struct sigaction previous {};
    if (::sigaction(signalNumber, nullptr, &previous) != 0) continue;
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndResignal;
    ::sigemptyset(&action.sa_mask);
    for (const int blocked : kEndingSignals) ::sigaddset(&action.sa_mask, blocked);
    ::sigaction(signalNumber, &action, nullptr);
  }
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t held;
  ::sigemptyset(&held);
  for (const int signalNumber : kEndingSignals) ::sigaddset(&held, signalNumber);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

TemporaryName::TemporaryName(const std::string& hostPath, int fd) {
  if (hostPath.size() >= PATH_MAX) return;
  for (int slot = 0; slot < kSlots; ++slot) {
    int expected = kFree;
    if (!gInUse[slot].compare_exchange_strong(expected, kClaimed)) continue;
    std::memcpy(gNames[slot], hostPath.c_str(), hostPath.size() + 1);
    gFiles[slot] = fd;
    // The name is whole before the handler may look at it.
    gInUse[slot].store(kNamed);
    slot_ = slot;
    return;
  }
}

TemporaryName::~TemporaryName() {
  if (slot_ >= 0) gInUse[slot_].store(kFree);
}

}  // namespace vosket
