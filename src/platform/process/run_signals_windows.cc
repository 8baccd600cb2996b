// How a run ends on Windows: Ctrl+C, Ctrl+Break, a closed console window, a
// logoff or a shutdown first remove the named temporary files in progress,
// through their own open handles (so never a file that has their name now),
// then the system's own handling ends the run. The console's handler runs on
// a thread of its own, so the names are guarded by a lock that
// EndingSignalsHeld holds too; once the handler has begun, no name is made
// any more.

#include <io.h>

#include <mutex>
#include <set>
#include <string>

#include "platform/process/run_signals.h"
#include "platform/windows_api.h"

namespace vosket {

namespace {

struct Temporaries {
  std::recursive_mutex Lock;
  std::set<HANDLE> Files;  // guarded by Lock
  bool Ending = false;     // guarded by Lock
};

Temporaries& Registered() {
  // Never destroyed: the handler may run while the program ends.
  static auto* temporaries = new Temporaries;
  return *temporaries;
}

BOOL WINAPI RemoveTemporaries(DWORD /*event*/) {
  Temporaries& temporaries = Registered();
  const std::lock_guard<std::recursive_mutex> guard(temporaries.Lock);
  temporaries.Ending = true;
  for (const HANDLE file : temporaries.Files) {
    FILE_DISPOSITION_INFO remove{TRUE};
    ::SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
  }
  return FALSE;  // the next handler, and in the end the system, ends the run
}

}  // namespace

void InstallRunSignals() { ::SetConsoleCtrlHandler(RemoveTemporaries, TRUE); }

EndingSignalsHeld::EndingSignalsHeld() { Registered().Lock.lock(); }

EndingSignalsHeld::~EndingSignalsHeld() { Registered().Lock.unlock(); }

TemporaryName::TemporaryName(const std::string& /*hostPath*/) {}

TemporaryName::~TemporaryName() {
  if (handle_ == nullptr) return;
  Temporaries& temporaries = Registered();
  const std::lock_guard<std::recursive_mutex> guard(temporaries.Lock);
  temporaries.Files.erase(handle_);
}

int TemporaryName::Make(const std::function<int()>& make) {
  Temporaries& temporaries = Registered();
  std::unique_lock<std::recursive_mutex> guard(temporaries.Lock);
  if (temporaries.Ending) {
    // The system ends the process once the handlers have run.
    guard.unlock();
    while (true) ::Sleep(INFINITE);
  }
  const int fd = make();
  if (fd >= 0) {
    handle_ = windows::HandleOfDescriptor(fd);
    temporaries.Files.insert(handle_);
  }
  return fd;
}

bool RunEnding() {
  Temporaries& temporaries = Registered();
  const std::lock_guard<std::recursive_mutex> guard(temporaries.Lock);
  return temporaries.Ending;
}

}  // namespace vosket
