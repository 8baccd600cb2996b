// Internal to src/platform. What files.cc, the files of both hosts, asks of
// each host's files_posix.cc or files_windows.cc: the system calls on an open
// file, each one checked, and the host's way of reporting a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fault_seam.h"
#include "platform/file_descriptor.h"

namespace vosket {

/// Files are read in blocks of this many bytes.
inline constexpr std::size_t kBlockSize = 65536;

/// Added to the file's name in the error line for a read-only file, which DOS
/// lets nobody write or replace.
inline constexpr std::string_view kReadOnlyNote = " (the file is read-only)";

/// Stops the run with runtime error `code` at `doing` `dosPath`; each host
/// names `hostPath` in its own way.
[[noreturn]] void FailOnFile(int code, std::string_view doing, std::string_view dosPath,
                             const std::string& hostPath);

/// A buffer that is not one record long is refused rather than cut or overrun.
void CheckRecordBuffer(std::size_t bufferSize, std::size_t recordSize, int code,
                       std::string_view doing, std::string_view dosPath,
                       const std::string& hostPath);

/// What a failed system call said, in the host's own numbers (errno on
/// POSIX, the Windows error on Windows); kNoHostError when it did not fail.
using HostError = unsigned long;
inline constexpr HostError kNoHostError = 0;

/// What a failed call was doing, for the DOS number of an error the host
/// has no DOS number for.
enum class Access { Open, Read, Write };

/// Stops the run with the DOS number for the host's `error`.
[[noreturn]] void FailWithHostError(HostError error, Access access, std::string_view doing,
                                    std::string_view dosPath, const std::string& hostPath);

/// How a file is opened: to read, to read and write, or made anew (emptied
/// when it is there).
enum class OpenMode { Read, ReadWrite, Create };

/// Opens the regular file `hostPath` (a directory in its place is access
/// denied) and puts its size in `size` when that is given. Sizes are 64-bit
/// on every host: a 32-bit one narrows a size to std::size_t only after a check.
FileDescriptor OpenHostFile(const std::string& hostPath, OpenMode mode, std::string_view doing,
                            std::string_view dosPath, std::uint64_t* size = nullptr);

/// The size of the open file in bytes (0 for an empty or special file).
HostError SizeOfFile(int fd, std::uint64_t& size);

/// The bytes one transfer moved, and the error of the call that failed.
struct Transferred {
  std::size_t Done = 0;
  HostError Error = kNoHostError;
};

/// Reads up to `size` bytes at `offset`, or at the file's position;
/// fewer only at the end of the file.
Transferred ReadFileAt(int fd, std::uint8_t* bytes, std::size_t size, std::uint64_t offset);
Transferred ReadFileOn(int fd, std::uint8_t* bytes, std::size_t size);

/// Writes all of `size` bytes at `offset`, or at the file's position; a
/// write that moves nothing is a full disk. Where the fault seam fails the
/// write of `hostPath`, a disk that fills up takes the first part of a write
/// that makes the file longer.
HostError WriteFileAt(int fd, const std::uint8_t* bytes, std::size_t size, std::uint64_t offset,
                      const std::string& hostPath);
HostError WriteFileOn(int fd, const std::uint8_t* bytes, std::size_t size,
                      const std::string& hostPath);

/// Cuts the file back to `size` bytes, as far as the host lets it.
void CutFile(int fd, std::uint64_t size);

/// Writes what the host still holds of the file through to the disk; the
/// fault seam may fail the flush of `hostPath`.
HostError SyncFile(int fd, const std::string& hostPath);
/// The same, the system call alone.
HostError SyncOpenFile(int fd);

/// The host's error for the operation when the fault seam fails it; none
/// when it runs.
std::optional<HostError> InjectedFault(FileOperation operation, const std::string& hostPath);

/// Flushes a directory's entries (its renames) to the disk, where the host has
/// such a thing; a failure reports nothing.
void SyncHostDirectory(const std::string& hostDirectory) noexcept;

/// Adds `directory` to `directories` unless it is there.
void NoteDirectory(std::vector<std::string>& directories, const std::string& directory);

/// Starts writing bytes [offset, offset + length) of the file to the disk
/// (length 0: to its end) without waiting, so that the flush that follows
/// finds them there; only a hint, where the host takes it.
void StartWriteBack(int fd, std::uint64_t offset, std::uint64_t length) noexcept;

/// Closes `fd`; the fault seam may fail the close of `hostPath`.
HostError CloseFile(FileDescriptor& fd, const std::string& hostPath);

/// Closes `fd`, runtime error "closing" `dosPath` when that fails.
void CloseFileOrFail(FileDescriptor& fd, std::string_view dosPath, const std::string& hostPath);

/// The bytes of the file `hostPath`, at most `limit` of them; the error
/// names `dosPath`.
std::string ReadFileBytes(std::string_view dosPath, const std::string& hostPath, std::size_t limit);

/// The last name of a host path ("" for a path that ends in its separator).
std::string HostFileName(const std::string& hostPath);

/// Creates the host directory `hostPath` and any missing parents; an
/// existing one is fine. The errors name `dosPath`.
void MakeDirectoryAt(std::string_view dosPath, const std::string& hostPath);

/// While one lives on a thread, the services of files.h work on host paths
/// as the user typed them: their drive letters are no DOS drives, and the
/// errors carry no hint about the drive's VOSKET_DRIVE_X.
class HostPathsShown {
 public:
  HostPathsShown();
  HostPathsShown(const HostPathsShown&) = delete;
  HostPathsShown& operator=(const HostPathsShown&) = delete;
  ~HostPathsShown();

 private:
  bool shownBefore_;
};

/// True while a HostPathsShown lives on this thread.
bool ShowingHostPaths();

}  // namespace vosket
