// The current directory on Windows. The remembered directory is held open
// (as a C runtime descriptor that owns the handle), so going back finds it
// even when it was renamed meanwhile, as fchdir does on POSIX hosts.

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/paths/current_directory.h"
#include "platform/paths/dos_path.h"
#include "platform/paths/dos_path_components.h"
#include "platform/process/run_error.h"
#include "platform/windows_api.h"

namespace vosket {

namespace {

int DosErrorOfChange(DWORD error) {
  return error == ERROR_ACCESS_DENIED ? dos_error::kAccessDenied : dos_error::kPathNotFound;
}

/// The path of an open directory as SetCurrentDirectory takes it: without the
/// "\\?\" prefix that GetFinalPathNameByHandle gives, where it can go.
std::wstring PathOf(HANDLE directory) {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD size =
        ::GetFinalPathNameByHandleW(directory, path.data(), static_cast<DWORD>(path.size()), 0);
    if (size == 0) return {};
    if (size < path.size()) {
      path.resize(size);
      break;
    }
    path.resize(size + 1);
  }
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
  if (path.starts_with(L"\\\\?\\")) return path.substr(4);
  return path;
}

/// Makes the directory behind `fd` current again; the Windows error, if any.
DWORD ChangeBack(int fd) {
  const std::wstring path = PathOf(windows::HandleOfDescriptor(fd));
  if (path.empty()) return ::GetLastError();
  return ::SetCurrentDirectoryW(path.c_str()) ? ERROR_SUCCESS : ::GetLastError();
}

}  // namespace

SavedDirectory SavedDirectory::Remember() {
  // A directory opens only with backup semantics; sharing everything leaves
  // others free to rename or remove it.
  const HANDLE directory = ::CreateFileW(
      L".", FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) {
    throw RunError{dos_error::kPathNotFound, "reading the current directory", {}};
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(directory), _O_RDONLY);
  if (fd < 0) {
    ::CloseHandle(directory);
    throw RunError{dos_error::kTooManyOpenFiles, "reading the current directory", {}};
  }
  return SavedDirectory(fd);
}

SavedDirectory::~SavedDirectory() {
  if (fd_ < 0) return;
  ChangeBack(fd_);
  ::_close(fd_);
}

void SavedDirectory::Restore() {
  if (fd_ < 0) return;
  const int fd = std::exchange(fd_, -1);
  const DWORD error = ChangeBack(fd);
  ::_close(fd);
  if (error != ERROR_SUCCESS) {
    throw RunError{DosErrorOfChange(error), "changing back to the directory of the run", {}};
  }
}

void ChangeToDriveRoot(std::string_view letter) {
  const std::string root = DriveRoot(letter);
  const std::string hostPath = ResolvePath(root, "changing to");
  if (!::SetCurrentDirectoryW(windows::ApiPath(hostPath).c_str())) {
    const int code = DosErrorOfChange(::GetLastError());
    throw RunError{code, "changing to " + root + windows::DriveHint(code, root),
                   windows::FullPath(hostPath)};
  }
}

}  // namespace vosket
