#include <process.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>

#include "platform/process/system_thread.h"
#include "platform/process/threads.h"
#include "platform/windows_api.h"

namespace vosket {

struct SystemThread {
  HANDLE Handle = nullptr;
};

namespace {

unsigned __stdcall RunBody(void* body) {
  const std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(body));
  (*task)();
  return 0;
}

}  // namespace

SystemThread* StartSystemThread(std::unique_ptr<std::function<void()>>& body,
                                std::size_t stackBytes) noexcept {
  std::unique_ptr<SystemThread> thread(new (std::nothrow) SystemThread);
  if (!thread) return nullptr;
  // Through the C library, which then keeps what it needs for the thread.
  const std::uintptr_t handle =
      ::_beginthreadex(nullptr, static_cast<unsigned>(stackBytes), RunBody, body.get(),
                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (handle == 0) return nullptr;
  static_cast<void>(body.release());
  // _beginthreadex hands the thread's HANDLE back as an integer.
  thread->Handle = reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
  return thread.release();
}

void Thread::Ending::operator()(SystemThread* thread) const noexcept {
  ::WaitForSingleObject(thread->Handle, INFINITE);
  ::CloseHandle(thread->Handle);
  delete thread;
}

unsigned CpusAllowed() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) != 0 && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<std::uintptr_t>(process)));
  }
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? static_cast<unsigned>(info.dwNumberOfProcessors) : 1U;
}

}  // namespace vosket
