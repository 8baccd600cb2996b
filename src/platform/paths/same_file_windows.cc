// The same-file test on Windows: one volume's serial number and one file index.

#include <optional>
#include <string>

#include "platform/paths/same_file.h"
#include "platform/windows_api.h"

namespace vosket {

namespace {

struct FileIdentity {
  DWORD Volume = 0;
  DWORD IndexHigh = 0;
  DWORD IndexLow = 0;
};

std::optional<FileIdentity> IdentityOf(const std::string& hostPath) {
  // Neither reading nor writing, so a file that the BBS holds open is still known.
  const HANDLE handle = ::CreateFileW(windows::ApiPath(hostPath).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  if (!known) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

bool SameHostFile(std::string_view firstHostPath, std::string_view secondHostPath) {
  const std::optional<FileIdentity> first = IdentityOf(std::string(firstHostPath));
  const std::optional<FileIdentity> second = IdentityOf(std::string(secondHostPath));
  return first && second && first->Volume == second->Volume &&
         first->IndexHigh == second->IndexHigh && first->IndexLow == second->IndexLow;
}

}  // namespace vosket
