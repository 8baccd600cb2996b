#include <new>

#include "platform/process/command_line.h"
#include "platform/windows_api.h"
#include "text/cp437.h"
// After windows.h, which it needs.
#include <shellapi.h>

namespace vosket {

// The C runtime's argv is in the system's ANSI code page, which loses what
// it lacks; the UTF-16 command line keeps every character.
std::vector<std::string> CommandLineWords(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) throw std::bad_alloc();
  std::vector<std::string> words;
  for (int i = 1; i < count; ++i) words.push_back(Utf8ToCp437(windows::Utf8FromWide(wide[i])));
  ::LocalFree(wide);
  return words;
}

}  // namespace vosket
