// How a run ends on Windows: Ctrl+C, Ctrl+Break, a closed console window, a
// logoff or a shutdown first remove the named temporary files in progress,
// then the system's own handling ends the run. The console's handler runs on
// a thread of its own, so the names are guarded by a lock that
// EndingSignalsHeld holds too.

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
  std::wstring Names[kSlots];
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
    if (temporaries.InUse[slot]) ::DeleteFileW(temporaries.Names[slot].c_str());
  }
  return FALSE;  // the next handler, and in the end the system, ends the run
}

}  // namespace

void InstallRunSignals() { ::SetConsoleCtrlHandler(RemoveTemporaries, TRUE); }

EndingSignalsHeld::EndingSignalsHeld() { Registered().Lock.lock(); }

EndingSignalsHeld::~EndingSignalsHeld() { Registered().Lock.unlock(); }

TemporaryName::TemporaryName(const std::string& hostPath) {
  Temporaries& temporaries = Registered();
  const std::lock_guard<std::recursive_mutex> guard(temporaries.Lock);
  for (int slot = 0; slot < kSlots; ++slot) {
    if (temporaries.InUse[slot]) continue;
    temporaries.Names[slot] = windows::ApiPath(hostPath);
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
