#include <gtest/gtest.h>

#include "platform/console/console_pipes.h"
#include "platform/console/console_windows.h"
#include "platform/windows_api.h"

namespace vosket::testing {

struct ConsolePipes::Ends {
  HANDLE InputRead = nullptr;
  HANDLE InputWrite = nullptr;
  HANDLE OutputRead = nullptr;
  HANDLE OutputWrite = nullptr;
};

ConsolePipes::ConsolePipes() : ends_(std::make_unique<Ends>()) {
  EXPECT_TRUE(::CreatePipe(&ends_->InputRead, &ends_->InputWrite, nullptr, 0));
  EXPECT_TRUE(::CreatePipe(&ends_->OutputRead, &ends_->OutputWrite, nullptr, 1 << 16));
}

ConsolePipes::~ConsolePipes() {
  for (HANDLE handle :
       {ends_->InputRead, ends_->InputWrite, ends_->OutputRead, ends_->OutputWrite}) {
    if (handle != nullptr) ::CloseHandle(handle);
  }
}

void ConsolePipes::Type(std::string_view text) {
  DWORD written = 0;
  EXPECT_TRUE(::WriteFile(ends_->InputWrite, text.data(), static_cast<DWORD>(text.size()), &written,
                          nullptr));
  EXPECT_EQ(written, text.size());
}

void ConsolePipes::EndInput() {
  ::CloseHandle(ends_->InputWrite);
  ends_->InputWrite = nullptr;
}

std::unique_ptr<Console> ConsolePipes::Make() {
  return terminal::MakeHandleConsole(ends_->InputRead, ends_->OutputWrite);
}

std::string ConsolePipes::Shown() {
  std::string shown;
  DWORD waiting = 0;
  while (::PeekNamedPipe(ends_->OutputRead, nullptr, 0, nullptr, &waiting, nullptr) &&
         waiting > 0) {
    std::string piece(waiting, '\0');
    DWORD got = 0;
    if (!::ReadFile(ends_->OutputRead, piece.data(), waiting, &got, nullptr)) break;
    shown.append(piece, 0, got);
  }
  return shown;
}

}  // namespace vosket::testing
