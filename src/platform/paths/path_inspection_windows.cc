#include "platform/paths/path_inspection.h"
#include "platform/windows_api.h"

namespace vosket {

namespace {

/// Opens for reading with every sharing mode, as the BBS's files are opened,
/// and closes at once; a folder needs backup semantics to be opened at all.
bool CanOpenForReading(const std::string& hostPath, bool directory) {
  HANDLE handle = ::CreateFileW(windows::ApiPath(hostPath).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, directory ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}

}  // namespace

PathInspection InspectHostPath(const std::string& hostPath) {
  PathInspection inspection;
  inspection.HostPath = hostPath;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(windows::ApiPath(hostPath).c_str(), GetFileExInfoStandard, &data)) {
    return inspection;
  }
  const bool directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  inspection.Kind = directory ? PathKind::Directory : PathKind::File;
  inspection.Readable = CanOpenForReading(hostPath, directory);
  // Windows itself ignores the read-only attribute of a folder.
  inspection.ReadOnly = !directory && (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (!directory) {
    inspection.Size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }
  return inspection;
}

}  // namespace vosket
