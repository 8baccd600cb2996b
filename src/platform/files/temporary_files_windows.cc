// The temporary files on Windows. A temporary file is open, while a run
// writes it, with a sharing mode that lets nobody else write it; a file of a
// temporary name that can be opened with no sharing at all has no run behind
// it any more. There are no unnamed files: every temporary file has its name
// from the start.

#include <optional>
#include <string>

#include "platform/files/temporary_files.h"
#include "platform/windows_api.h"
#include "text/upper_case.h"

namespace vosket {

namespace {

/// The file opened by nobody else, or none when another handle has it open.
/// The access asked for must take data or deletion: sharing applies to nothing else.
HANDLE OpenAlone(const std::string& hostPath, DWORD access) {
  return ::CreateFileW(windows::ApiPath(hostPath).c_str(), access, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

HostError LinkUnnamedAs(int /*fd*/, const std::string& /*hostPath*/) {
  // AtomicOutputFile names every file from the start here.
  return ERROR_NOT_SUPPORTED;
}

void LockWhileWriting(int /*fd*/) {
  // The sharing mode that the file was opened with locks it already.
}

std::optional<std::string> DirectoryIdentity(const std::string& hostDirectory) {
  return UpperCase(windows::FullPath(hostDirectory.empty() ? "." : hostDirectory));
}

void RemoveIfLeftOver(const std::string& hostDirectory, const std::string& name) {
  const HANDLE handle =
      OpenAlone(windows::JoinPath(hostDirectory, name), DELETE | FILE_READ_ATTRIBUTES);
  if (handle == INVALID_HANDLE_VALUE) return;  // a live run's, or none to remove
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_DISPOSITION_INFO remove{TRUE};
  if (::GetFileInformationByHandle(handle, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
    // Removed through the handle, so it is the file that was tested.
    ::SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
  }
  ::CloseHandle(handle);
}

}  // namespace vosket
