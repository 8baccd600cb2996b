// How a run ends on a signal on POSIX hosts. Every named temporary file is
// registered before its name is made, in a list that only grows: its
// entries are made by the registering threads, linked in atomically and
// never freed, only used again once given back, so that the handler may
// walk them at any moment. A name is made, and an entry given back, only inside a
// change that the handler waits for; once the handler has begun, no change
// starts any more, so nothing is named after its walk.

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/files/temporary_files.h"
#include "platform/process/run_signals.h"

namespace vosket {

namespace {

/// What an entry holds: a name not made (yet), or a name made, which the
/// handler removes.
constexpr int kUnnamed = 0;
constexpr int kNamed = 1;

}  // namespace

struct TemporaryNameEntry {
  std::atomic<int> State{kUnnamed};
  /// The file under the name, set before State becomes kNamed.
  int Fd = -1;
  /// The name, written while the entry is taken and unnamed; Room bytes.
  std::unique_ptr<char[]> Path;
  std::size_t Room = 0;
  /// Set before the entry is linked in, never changed after.
  TemporaryNameEntry* Next = nullptr;
};

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Lock-free, so the handler may use them.
std::atomic<TemporaryNameEntry*> gEntries{nullptr};
/// The threads inside a change of the registry.
std::atomic<int> gChanging{0};
/// Set by the handler: no change starts any more.
std::atomic<bool> gEnding{false};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<TemporaryNameEntry*>::is_always_lock_free);

/// How long the handler waits for the namings under way: a naming is one
/// system call or two, but a file system on the network may be slow to answer.
constexpr int kMostWaitMilliseconds = 2000;

/// A change of the registry that the handler waits for. The ending signals
/// are held on this thread meanwhile, so that the handler never waits for
/// the thread it runs on. Once the run is ending, the thread goes no further.
class RegistryChange {
 public:
  RegistryChange() {
    gChanging.fetch_add(1);
    if (gEnding.load()) {
      gChanging.fetch_sub(1);
      // The handler ends the process as soon as it has removed the names.
      while (true) ::pause();
    }
  }
  RegistryChange(const RegistryChange&) = delete;
  RegistryChange& operator=(const RegistryChange&) = delete;
  ~RegistryChange() { gChanging.fetch_sub(1); }

 private:
  EndingSignalsHeld held_;
};

void WaitForNamingsUnderWay() {
  for (int waited = 0; gChanging.load() != 0 && waited < kMostWaitMilliseconds; ++waited) {
    struct timespec millisecond {
      0, 1000000
    };
    ::nanosleep(&millisecond, nullptr);
  }
}

extern "C" void RemoveTemporariesAndResignal(int signalNumber) {
  const int savedErrno = errno;
  gEnding.store(true);
  WaitForNamingsUnderWay();
  for (TemporaryNameEntry* entry = gEntries.load(); entry != nullptr; entry = entry->Next) {
    if (entry->State.load() != kNamed) continue;
    // The name goes only while it is still this run's own file.
    if (NamesFile(entry->Path.get(), entry->Fd)) ::unlink(entry->Path.get());
  }
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigemptyset(&standard.sa_mask);
  ::sigaction(signalNumber, &standard, nullptr);
  // Delivered with its standard action as soon as this handler returns.
  ::raise(signalNumber);
  errno = savedErrno;
}

/// The entries given back, for the registering threads alone: the handler
/// never looks at them. Never destroyed, as threads may give entries back
/// while the program ends.
struct FreeEntries {
  std::mutex Lock;
  /// Room for every entry made, so that giving one back never allocates.
  std::vector<TemporaryNameEntry*> Entries;  // guarded by Lock
  std::size_t Made = 0;                      // guarded by Lock
};

FreeEntries& Free() {
  static auto* free = new FreeEntries;
  return *free;
}

/// An entry for a new name: one given back, else a new one, linked in for
/// the life of the process.
TemporaryNameEntry* TakeEntry() {
  FreeEntries& free = Free();
  {
    const std::lock_guard<std::mutex> guard(free.Lock);
    if (!free.Entries.empty()) {
      TemporaryNameEntry* entry = free.Entries.back();
      free.Entries.pop_back();
      return entry;
    }
    if (free.Entries.capacity() == free.Made) {
      constexpr std::size_t kFirstRoom = 16;
      free.Entries.reserve(std::max(kFirstRoom, free.Made * 2));
    }
    ++free.Made;
  }
  auto* fresh = new TemporaryNameEntry;
  fresh->Next = gEntries.load();
  while (!gEntries.compare_exchange_weak(fresh->Next, fresh)) {
  }
  return fresh;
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

TemporaryName::TemporaryName(const std::string& hostPath) : entry_(TakeEntry()) {
  // The handler reads no name that is not made, so it may change.
  if (entry_->Room < hostPath.size() + 1) {
    entry_->Room = hostPath.size() + 1;
    entry_->Path = std::make_unique<char[]>(entry_->Room);
  }
  std::memcpy(entry_->Path.get(), hostPath.c_str(), hostPath.size() + 1);
  entry_->Fd = -1;
}

TemporaryName::~TemporaryName() {
  if (entry_->State.load() == kNamed) {
    // The file may be closed once this ends; the handler never sees it closed.
    const RegistryChange change;
    entry_->State.store(kUnnamed);
  }
  FreeEntries& free = Free();
  const std::lock_guard<std::mutex> guard(free.Lock);
  free.Entries.push_back(entry_);
}

int TemporaryName::Make(const std::function<int()>& make) {
  const RegistryChange change;
  const int fd = make();
  const int error = errno;
  if (fd >= 0) {
    entry_->Fd = fd;
    entry_->State.store(kNamed);
  }
  errno = error;
  return fd;
}

bool RunEnding() { return gEnding.load(); }

}  // namespace vosket
