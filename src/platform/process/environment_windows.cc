#include <cstdlib>

#include "platform/process/environment.h"
#include "platform/windows_api.h"

namespace vosket {

// Values are UTF-8 inside the program, as a POSIX environment gives them.

std::optional<std::string> GetEnvironment(std::string_view name) {
  const std::wstring key = windows::WideFromUtf8(name);
  std::wstring value(256, L'\0');
  while (true) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD size =
        ::GetEnvironmentVariableW(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (size == 0) {
      if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    if (size < value.size()) {
      value.resize(size);
      return windows::Utf8FromWide(value);
    }
    value.resize(size);
  }
}

void SetEnvironment(std::string_view name, const std::optional<std::string>& value) {
  const std::wstring key = windows::WideFromUtf8(name);
  if (key.empty() || key.find(L'=') != std::wstring::npos) return;  // a name the system refuses
  const std::wstring wideValue = value ? windows::WideFromUtf8(*value) : std::wstring();
  // The system's copy goes to child processes; the C runtime keeps one of its
  // own, which its time functions read TZ from. An empty value removes the
  // variable from the runtime's copy, which takes empty and unset alike.
  ::SetEnvironmentVariableW(key.c_str(), value ? wideValue.c_str() : nullptr);
  const std::wstring setting = key + L"=" + wideValue;
  ::_wputenv(setting.c_str());
}

}  // namespace vosket
