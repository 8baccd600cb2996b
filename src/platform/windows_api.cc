#include "platform/windows_api.h"

#include <io.h>

#include <algorithm>
#include <limits>

#include "platform/process/environment.h"
#include "platform/process/run_error.h"
#include "text/upper_case.h"

namespace vosket::windows {

namespace {

/// Below this length every path works without the "\\?\" prefix, also for
/// CreateDirectoryW, whose limit is 12 characters under MAX_PATH.
constexpr std::size_t kPlainPathLimit = MAX_PATH - 12;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

int ApiSize(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
}

std::wstring FullWidePath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  while (true) {
    const DWORD size =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size == 0) return path;
    if (size < full.size()) {
      full.resize(size);
      return full;
    }
    full.resize(size);
  }
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), ApiSize(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), ApiSize(utf8.size()), wide.data(), size);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), ApiSize(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), ApiSize(wide.size()), utf8.data(), size, nullptr,
                        nullptr);
  return utf8;
}

std::wstring ApiPath(const std::string& hostPath) {
  std::wstring path = WideFromUtf8(hostPath);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  if (path.size() < kPlainPathLimit || path.starts_with(L"\\\\?\\")) return path;
  const std::wstring full = FullWidePath(path);
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::size_t RootLength(std::string_view hostPath) {
  if (hostPath.size() >= 2 && IsSeparator(hostPath[0]) && IsSeparator(hostPath[1])) {
    // \\server\share
    std::size_t end = 2;
    for (int part = 0; part < 2 && end < hostPath.size(); ++part) {
      if (part == 1) ++end;
      while (end < hostPath.size() && !IsSeparator(hostPath[end])) ++end;
    }
    return end;
  }
  if (hostPath.size() >= 2 && hostPath[1] == ':') {
    return hostPath.size() >= 3 && IsSeparator(hostPath[2]) ? 3 : 2;
  }
  return !hostPath.empty() && IsSeparator(hostPath[0]) ? 1 : 0;
}

HANDLE HandleOfDescriptor(int fd) {
  // The C runtime hands the handle out as an integer.
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (IsSeparator(directory.back()) || (directory.size() == 2 && directory[1] == ':')) {
    return directory + name;
  }
  return directory + "\\" + name;
}

std::string DriveHint(int code, std::string_view dosPath) {
  if (code != dos_error::kFileNotFound && code != dos_error::kPathNotFound) return {};
  if (dosPath.size() < 2 || dosPath[1] != ':') return {};
  const std::string letter = UpperCase(dosPath.substr(0, 1));
  if (letter.front() < 'A' || letter.front() > 'Z') return {};
  const std::string variable = "VOSKET_DRIVE_" + letter;
  if (!GetEnvironment(variable).value_or("").empty()) return {};
  return " (on this host's drive " + letter + ":; set " + variable + " to the folder DOS calls " +
         letter + ":)";
}

std::string FullPath(const std::string& hostPath) {
  if (hostPath.empty()) return hostPath;
  std::wstring path = WideFromUtf8(hostPath);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return Utf8FromWide(FullWidePath(path));
}

}  // namespace vosket::windows
