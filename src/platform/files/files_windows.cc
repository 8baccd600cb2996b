// Files on Windows, through the wide-character API. The classes of files.h
// keep a C runtime descriptor; it owns the Win32 handle behind it
// (_open_osfhandle), so closing the one closes the other.

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/directory_listing.h"
#include "platform/files/fault_seam.h"
#include "platform/files/files.h"
#include "platform/files/files_shared.h"
#include "platform/files/temporary_files.h"
#include "platform/process/run_error.h"
#include "platform/windows_api.h"

namespace vosket {

namespace {

using windows::ApiPath;

/// Others may read, write, rename and delete while the program has a file
/// open, as DOS's deny-none mode let them; the BBS in DOSBox keeps its files
/// open the whole time.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// A file held open by another program (a virus scanner, the BBS reading a
/// list) cannot be replaced until it lets go; the rename is tried for about a
/// second before it counts as access denied.
constexpr int kReplaceAttempts = 20;
constexpr DWORD kReplacePauseMilliseconds = 50;

/// The largest piece one ReadFile or WriteFile call moves.
constexpr std::size_t kMaxTransfer = 1u << 30;

/// The DOS error number for a failed Windows call; most Windows numbers are
/// DOS's own.
int DosError(DWORD error, Access access) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return dos_error::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
      return dos_error::kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return dos_error::kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_NOT_SAME_DEVICE:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return dos_error::kAccessDenied;
    case ERROR_INVALID_HANDLE:
      return dos_error::kFileNotOpen;
    case ERROR_HANDLE_EOF:
      return dos_error::kReadPastEnd;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
      return dos_error::kDiskWrite;
    default:
      if (access == Access::Read) return dos_error::kReadPastEnd;
      if (access == Access::Write) return dos_error::kDiskWrite;
      return dos_error::kAccessDenied;
  }
}

}  // namespace

std::string ParentOf(const std::string& hostPath) {
  const std::string name = HostFileName(hostPath);
  std::string parent = hostPath.substr(0, hostPath.size() - name.size());
  if (parent.size() > std::max<std::size_t>(windows::RootLength(parent), 1) &&
      (parent.back() == '\\' || parent.back() == '/')) {
    parent.pop_back();
  }
  return parent.empty() ? "." : parent;
}

const HostError kDiskFull = ERROR_DISK_FULL;
const HostError kNameTaken = ERROR_FILE_EXISTS;

void FailOnFile(int code, std::string_view doing, std::string_view dosPath,
                const std::string& hostPath) {
  const std::string hint = ShowingHostPaths() ? std::string() : windows::DriveHint(code, dosPath);
  throw RunError{code, std::string(doing) + " " + std::string(dosPath) + hint,
                 windows::FullPath(hostPath)};
}

void FailWithHostError(HostError error, Access access, std::string_view doing,
                       std::string_view dosPath, const std::string& hostPath) {
  FailOnFile(DosError(static_cast<DWORD>(error), access), doing, dosPath, hostPath);
}

std::optional<HostError> InjectedFault(FileOperation operation, const std::string& hostPath) {
  if (!FaultInjected(operation, hostPath)) return std::nullopt;
  switch (errno) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EMFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
      return ERROR_ACCESS_DENIED;
    case ENOSPC:
      return ERROR_DISK_FULL;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    default:
      return ERROR_GEN_FAILURE;  // a read or write error by what was being done
  }
}

namespace {

/// DOS lets nobody write or replace a file with the read-only attribute.
void RefuseReadOnly(std::string_view doing, std::string_view dosPath, const std::string& hostPath) {
  const DWORD attributes = ::GetFileAttributesW(ApiPath(hostPath).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    FailOnFile(dos_error::kAccessDenied, doing, std::string(dosPath) + std::string(kReadOnlyNote),
               hostPath);
  }
}

/// Opens a file; a directory in its place is access denied (Windows says so itself).
HANDLE OpenHandle(const std::string& hostPath, DWORD access, DWORD disposition,
                  std::string_view doing, std::string_view dosPath) {
  if ((access & GENERIC_WRITE) != 0) RefuseReadOnly(doing, dosPath, hostPath);
  HANDLE handle = ::CreateFileW(ApiPath(hostPath).c_str(), access, kShareAll, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    FailWithHostError(::GetLastError(), Access::Open, doing, dosPath, hostPath);
  return handle;
}

/// The descriptor that owns `handle`; the handle is closed when none can be had.
FileDescriptor DescriptorOf(HANDLE handle, std::string_view doing, std::string_view dosPath,
                            const std::string& hostPath) {
  FileDescriptor fd(::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_BINARY));
  if (!fd.IsOpen()) {
    ::CloseHandle(handle);
    FailOnFile(dos_error::kTooManyOpenFiles, doing, dosPath, hostPath);
  }
  return fd;
}

/// An offset for ReadFile and WriteFile.
OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

/// Repeats `transfer(done, piece, moved)`, one ReadFile or WriteFile of `piece`
/// bytes after the first `done`, until `size` bytes are moved, a call moves
/// none (the end of the file) or a call fails.
template <typename Transfer>
Transferred TransferAll(std::size_t size, Transfer transfer) {
  Transferred result;
  while (result.Done < size) {
    DWORD moved = 0;
    const auto piece = static_cast<DWORD>(std::min(size - result.Done, kMaxTransfer));
    if (!transfer(result.Done, piece, moved)) {
      result.Error = ::GetLastError();
      // Reading at or past the end of the file is the end, not a failure.
      if (result.Error == ERROR_HANDLE_EOF) result.Error = ERROR_SUCCESS;
      return result;
    }
    if (moved == 0) break;
    result.Done += moved;
  }
  return result;
}

/// The Windows error when not all of `size` bytes were written: a write that
/// moves nothing is a full disk.
DWORD WriteError(const Transferred& written, std::size_t size) {
  if (written.Error != ERROR_SUCCESS) return written.Error;
  return written.Done < size ? ERROR_DISK_FULL : ERROR_SUCCESS;
}

/// Repeats `replace()`, which is false with the Windows error set on
/// failure, while the target is held by another program; the Windows error.
template <typename Replace>
DWORD WhileHeld(Replace replace) {
  for (int attempt = 1;; ++attempt) {
    if (replace()) return ERROR_SUCCESS;
    const DWORD error = ::GetLastError();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                      error == ERROR_LOCK_VIOLATION;
    if (!held || attempt == kReplaceAttempts) return error;
    ::Sleep(kReplacePauseMilliseconds);
  }
}

/// Renames `from` over `to` in one step, written through to the disk; the
/// Windows error on failure.
DWORD MoveReplacing(const std::string& from, const std::string& to) {
  const std::wstring source = ApiPath(from);
  const std::wstring target = ApiPath(to);
  return WhileHeld([&] {
    return ::MoveFileExW(source.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
}

/// Renames the open file `handle` over `to` in one step: the file renamed is
/// the one this handle has open, whatever has its old name meanwhile. The
/// Windows error on failure.
DWORD RenameOpenFile(HANDLE handle, const std::string& to) {
  const std::wstring target = ApiPath(to);
  const std::size_t nameBytes = target.size() * sizeof(wchar_t);
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(nameBytes);
  std::copy(target.begin(), target.end(), rename->FileName);
  rename->FileName[target.size()] = L'\0';
  return WhileHeld([&] {
    return ::SetFileInformationByHandle(handle, FileRenameInfo, rename,
                                        static_cast<DWORD>(buffer.size())) != 0;
  });
}

/// Removes the open file `handle` as soon as it is closed.
void RemoveOpenFile(HANDLE handle) {
  FILE_DISPOSITION_INFO remove{TRUE};
  ::SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
}

/// The descriptor of a new temporary file; the file is removed again when none can be had.
FileDescriptor TemporaryDescriptor(HANDLE handle, std::string_view dosPath,
                                   const std::string& hostPath) {
  FileDescriptor fd(::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_BINARY));
  if (!fd.IsOpen()) {
    RemoveOpenFile(handle);
    ::CloseHandle(handle);
    FailOnFile(dos_error::kTooManyOpenFiles, "creating", dosPath, hostPath);
  }
  return fd;
}

/// Creates a temporary file for writing. Others may read it but not write
/// it, and while it is open no other run can open it alone, which tells them
/// it is no leftover; its deletion and renaming are shared, so that it can be
/// removed or given its name while it is open.
HANDLE OpenTemporary(const std::string& tempPath) {
  return ::CreateFileW(ApiPath(tempPath).c_str(), GENERIC_WRITE | DELETE,
                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

/// The size of an open file in bytes; 0 when the system cannot say.
std::uint64_t SizeOf(HANDLE handle) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle, &size) || size.QuadPart <= 0) return 0;
  return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace

FileDescriptor OpenRegularFile(const std::string& hostPath, OpenMode mode, std::string_view doing,
                               std::string_view dosPath, std::uint64_t* size) {
  const DWORD access = mode == OpenMode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const DWORD disposition = mode == OpenMode::Create ? CREATE_ALWAYS : OPEN_EXISTING;
  HANDLE handle = OpenHandle(hostPath, access, disposition, doing, dosPath);
  FileDescriptor fd = DescriptorOf(handle, doing, dosPath, hostPath);
  if (size != nullptr) *size = SizeOf(handle);
  return fd;
}

HostError SizeOfFile(int fd, std::uint64_t& size) {
  LARGE_INTEGER bytes{};
  if (!::GetFileSizeEx(windows::HandleOfDescriptor(fd), &bytes)) return ::GetLastError();
  size = bytes.QuadPart > 0 ? static_cast<std::uint64_t>(bytes.QuadPart) : 0;
  return kNoHostError;
}

Transferred ReadFileAt(int fd, std::uint8_t* bytes, std::size_t size, std::uint64_t offset) {
  const HANDLE handle = windows::HandleOfDescriptor(fd);
  return TransferAll(size, [&](std::size_t done, DWORD piece, DWORD& moved) {
    OVERLAPPED at = At(offset + done);
    return ::ReadFile(handle, bytes + done, piece, &moved, &at) != 0;
  });
}

Transferred ReadFileOn(int fd, std::uint8_t* bytes, std::size_t size) {
  const HANDLE handle = windows::HandleOfDescriptor(fd);
  return TransferAll(size, [&](std::size_t done, DWORD piece, DWORD& moved) {
    return ::ReadFile(handle, bytes + done, piece, &moved, nullptr) != 0;
  });
}

HostError WriteAllAt(int fd, const std::uint8_t* bytes, std::size_t size, std::uint64_t offset) {
  const HANDLE handle = windows::HandleOfDescriptor(fd);
  return WriteError(TransferAll(size,
                                [&](std::size_t done, DWORD piece, DWORD& moved) {
                                  OVERLAPPED at = At(offset + done);
                                  return ::WriteFile(handle, bytes + done, piece, &moved, &at) != 0;
                                }),
                    size);
}

HostError WriteAllOn(int fd, const std::uint8_t* bytes, std::size_t size) {
  const HANDLE handle = windows::HandleOfDescriptor(fd);
  return WriteError(TransferAll(size,
                                [&](std::size_t done, DWORD piece, DWORD& moved) {
                                  return ::WriteFile(handle, bytes + done, piece, &moved,
                                                     nullptr) != 0;
                                }),
                    size);
}

HostError PositionOfFile(int fd, std::uint64_t& position) {
  LARGE_INTEGER at{};
  if (!::SetFilePointerEx(windows::HandleOfDescriptor(fd), LARGE_INTEGER{}, &at, FILE_CURRENT)) {
    return ::GetLastError();
  }
  position = static_cast<std::uint64_t>(at.QuadPart);
  return kNoHostError;
}

void CutFile(int fd, std::uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  ::SetFileInformationByHandle(windows::HandleOfDescriptor(fd), FileEndOfFileInfo, &end,
                               sizeof end);
}

void StartWriteBack(int /*fd*/, std::uint64_t /*offset*/, std::uint64_t /*length*/) noexcept {}

bool CommitsMayWait() { return false; }

std::size_t OpenFilesAllowed() { return static_cast<std::size_t>(::_getmaxstdio()); }

HostError SyncOpenFile(int fd) {
  return ::FlushFileBuffers(windows::HandleOfDescriptor(fd)) ? kNoHostError : ::GetLastError();
}

// Windows has no directory to flush: a rename is on the disk with the volume's own journal.
void SyncHostDirectory(const std::string& /*hostDirectory*/) noexcept {}

HostError CloseOpenFile(FileDescriptor& fd) {
  // The C runtime tells no Windows error; a failed close is a failed write.
  return fd.Close() ? kNoHostError : ERROR_WRITE_FAULT;
}

std::string HostFileName(const std::string& hostPath) {
  const std::size_t separator = hostPath.find_last_of("\\/");
  const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
  return hostPath.substr(std::max(start, windows::RootLength(hostPath)));
}

std::vector<std::size_t> FolderEnds(const std::string& hostPath) {
  std::vector<std::size_t> ends;
  std::size_t end = windows::RootLength(hostPath);
  while (end < hostPath.size()) {
    while (end < hostPath.size() && (hostPath[end] == '\\' || hostPath[end] == '/')) ++end;
    end = std::min(hostPath.find_first_of("\\/", end), hostPath.size());
    ends.push_back(end);
  }
  return ends;
}

HostError MakeOneDirectory(const std::string& hostPath) {
  return ::CreateDirectoryW(ApiPath(hostPath).c_str(), nullptr) ? kNoHostError : ::GetLastError();
}

// A folder that is there may also be access denied (a drive's root).
bool MayBeTaken(HostError error) {
  return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

HostError DeleteHostFile(const std::string& hostPath) {
  return ::DeleteFileW(ApiPath(hostPath).c_str()) ? kNoHostError : ::GetLastError();
}

HostError RenameHostFile(const std::string& fromHostPath, const std::string& toHostPath) {
  return MoveReplacing(fromHostPath, toHostPath);
}

void FailToRename(HostError error, std::string_view doing, std::string_view toDosPath,
                  const std::string& fromHostPath, const std::string& toHostPath) {
  // A missing source is "file not found" even when the target's folder is there.
  if (!HostEntryExists(fromHostPath)) {
    FailOnFile(HostFolderExists(ParentOf(fromHostPath)) ? dos_error::kFileNotFound
                                                        : dos_error::kPathNotFound,
               doing, toDosPath, fromHostPath);
  }
  FailWithHostError(error, Access::Open, doing, toDosPath, toHostPath);
}

std::optional<ReplacedFile> FileToReplace(std::string_view dosPath, const std::string& hostPath) {
  if (HostFolderExists(hostPath))
    FailOnFile(dos_error::kAccessDenied, "creating", dosPath, hostPath);
  RefuseReadOnly("creating", dosPath, hostPath);
  // The new file takes nothing of the old one: its folder gives it its permissions.
  return std::nullopt;
}

AtomicOutputFile AtomicOutputFile::CreateTemporary(std::string_view dosPath, std::string hostPath,
                                                   const ReplacedFile* /*replaced*/) {
  FileDescriptor fd;
  HostError error = kNoHostError;
  std::optional<NamedTemporary> temporary = MakeTemporaryName(
      RandomTemporaryPath(hostPath), hostPath,
      [&](const std::string& path, HostError& failed) {
        const HANDLE handle = OpenTemporary(path);
        if (handle == INVALID_HANDLE_VALUE) {
          failed = ::GetLastError();
          return -1;
        }
        fd = TemporaryDescriptor(handle, dosPath, hostPath);
        return fd.Get();
      },
      error);
  if (!temporary) FailWithHostError(error, Access::Open, "creating", dosPath, hostPath);
  return AtomicOutputFile(std::move(fd), std::string(dosPath), std::move(hostPath),
                          std::move(temporary->Path), std::move(temporary->Registered));
}

bool RenamesOwnFile(int /*fd*/, const std::string& /*tempPath*/) { return true; }

bool HoldReplaced(const std::string& /*hostPath*/, FileDescriptor& /*replaced*/) { return false; }

HostError RenameTemporary(int fd, const std::string& /*tempPath*/, const std::string& hostPath) {
  // Through its open handle, so that no other run takes it for a leftover
  // and no other run's file of the temporary name is renamed.
  return RenameOpenFile(windows::HandleOfDescriptor(fd), hostPath);
}

void RemoveTemporary(int fd, const std::string& /*tempPath*/) noexcept {
  // Through its own handle, so never a file that has its name now.
  if (fd >= 0) RemoveOpenFile(windows::HandleOfDescriptor(fd));
}

}  // namespace vosket
