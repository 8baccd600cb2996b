// Whole-screen output on Windows: a console window gets the text as UTF-16
// with its escape sequences interpreted, a file or a pipe the bytes as they are.

#include <io.h>

#include <cstdio>
#include <string>

#include "platform/console/standard_output.h"
#include "platform/process/environment.h"
#include "platform/windows_api.h"

namespace vosket {

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool DescriptorTakesEscapes(int fd) {
  const HANDLE handle = windows::HandleOfDescriptor(fd);
  DWORD mode = 0;
  if (!IsConsole(handle) || !GetEnvironment("NO_COLOR").value_or("").empty()) return false;
  ::GetConsoleMode(handle, &mode);
  // A console that cannot interpret escape sequences would show them as text.
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void WriteDescriptor(int fd, std::string_view bytes) {
  const HANDLE handle = windows::HandleOfDescriptor(fd);
  if (IsConsole(handle)) {
    const std::wstring wide = windows::WideFromUtf8(bytes);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
      DWORD written = 0;
      const auto piece = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
      if (!::WriteConsoleW(handle, rest.data(), piece, &written, nullptr) || written == 0) return;
      rest.remove_prefix(written);
    }
    return;
  }
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!::WriteFile(handle, bytes.data(), piece, &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

bool StandardOutputTakesEscapes() { return DescriptorTakesEscapes(::_fileno(stdout)); }

void WriteStandardOutput(std::string_view bytes) { WriteDescriptor(::_fileno(stdout), bytes); }

void WriteStandardError(std::string_view bytes) { WriteDescriptor(::_fileno(stderr), bytes); }

}  // namespace vosket
