// How a run ends on Windows: Ctrl+C, Ctrl+Break, a closed console window, a
// logoff or a shutdown first remove the named temporary files in progress,
// through their own open handles (so never a file that has their name now),
// then the system's own handling ends the run. The console's handler runs on
// a thread of its own, so the names are guarded by a lock that
// EndingSignalsHeld holds too.

#include <io.h>

#include <mutex>
#include <string>

#include "platform/run_signals.h"
#include "platform/windows_api.h"

namespace vosket {

namespace {

// A run writes one file at a time; a few slots leave room for more.
constexpr int kSlots = 8;

struct Temporaries {
  std::recursive_mutex Lock;
  HANDLE Files[kSlots] = {};
  bool InUse[kSlots] = {};
};

Temporaries& Registered() {
  static Temporaries temporaries;
  return temporaries;
}

BOOL WINAPI RemoveTemporaries(DWORD /*event*/) {
  Temporaries& temporaries = Registered();
  const std::lock_guard<std::recursive_mutex> guard(temporaries.Lock);
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!temporaries.InUse[slot]) continue;
    FILE_DISPOSITION_INFO remove{TRUE};
    ::SetFileInformationByHandle(temporaries.Files[slot], FileDispositionInfo, &remove,
                                 sizeof remove);
  }
  return FALSE;  // the next handler, and in the end the system, ends the run
}

}  // namespace

void InstallRunSignals() { ::SetConsoleCtrlHandler(RemoveTemporaries, TRUE); }

EndingSignalsHeld::EndingSignalsHeld() { Registered().Lock.lock(); }

EndingSignalsHeld::~EndingSignalsHeld() { Registered().Lock.unlock(); }

TemporaryName::TemporaryName(const std::string& /*hostPath*/, int fd) {
  Temporaries& temporaries = Registered();
  const std::lock_guard<std::recursive_mutex> guard(temporaries.Lock);
  for (int slot = 0; slot < kSlots; ++slot) {
    if (temporaries.InUse[slot]) continue;
    temporaries.Files[slot] = windows::HandleOfDescriptor(fd);
    temporaries.InUse[slot] = true;
    slot_ = slot;
    return;
  }
}

TemporaryName::~TemporaryName() {
  if (slot_ < 0) return;
  Temporaries& temporaries = Registered();
  const std::lock_guard<std::recursive_mutex> guard(temporaries.Lock);
  temporaries.InUse[slot_] = false;
}

}  // namespace vosket
