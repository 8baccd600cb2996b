// Internal to src/platform. What files.cc, the files of both hosts, offers
// the platform's other files and asks of each host's files_posix.cc or
// files_windows.cc: the system calls on files and folders, each one checked,
// and the host's way of reporting a failure. The fault seam is asked in
// files.cc, once before each operation, never by the host's calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/fault_seam.h"
#include "platform/files/file_descriptor.h"

namespace vosket {

/// Files are read in blocks of this many bytes.
inline constexpr std::size_t kBlockSize = 65536;

/// Added to the file's name in the error line for a read-only file, which DOS
/// lets nobody write or replace.
inline constexpr std::string_view kReadOnlyNote = " (the file is read-only)";

/// What a failed system call said, in the host's own numbers (errno on
/// POSIX, the Windows error on Windows); kNoHostError when it did not fail.
using HostError = unsigned long;
inline constexpr HostError kNoHostError = 0;

/// The host's error for a full disk (ENOSPC, ERROR_DISK_FULL).
extern const HostError kDiskFull;
/// The host's error for a name that another file has taken (EEXIST,
/// ERROR_FILE_EXISTS).
extern const HostError kNameTaken;

/// What a failed call was doing, for the DOS number of an error the host
/// has no DOS number for.
enum class Access { Open, Read, Write };

/// How a file is opened: to read, to read and write, or made anew (emptied
/// when it is there).
enum class OpenMode { Read, ReadWrite, Create };

/// The bytes one transfer moved, and the error of the call that failed.
struct Transferred {
  std::size_t Done = 0;
  HostError Error = kNoHostError;
};

// files.cc: the operations on files, each asking the fault seam first.

/// A buffer that is not one record long is refused rather than cut or overrun.
void CheckRecordBuffer(std::size_t bufferSize, std::size_t recordSize, int code,
                       std::string_view doing, std::string_view dosPath,
                       const std::string& hostPath);

/// Opens the regular file `hostPath` (a directory in its place is access
/// denied) and puts its size in `size` when that is given. Sizes are 64-bit
/// on every host: a 32-bit one narrows a size to std::size_t only after a
/// check. The fault seam may fail the creation of a file made anew.
FileDescriptor OpenHostFile(const std::string& hostPath, OpenMode mode, std::string_view doing,
                            std::string_view dosPath, std::uint64_t* size = nullptr);

/// Writes all of `size` bytes at `offset`, or at the file's position when
/// it is none; a write that moves nothing is a full disk. Where the fault
/// seam fails the write of `hostPath` with a full disk, the disk takes the
/// first half of a write that makes the file longer, as a disk that fills
/// up does.
HostError WriteToFile(int fd, const std::uint8_t* bytes, std::size_t size,
                      std::optional<std::uint64_t> offset, const std::string& hostPath);

/// Writes what the host still holds of the file through to the disk; the
/// fault seam may fail the flush of `hostPath`.
HostError SyncFile(int fd, const std::string& hostPath);

/// The host's error for the operation when the fault seam fails it; none
/// when it runs (one for each host, with its own numbers).
std::optional<HostError> InjectedFault(FileOperation operation, const std::string& hostPath);

/// Adds `directory` to `directories` unless it is there.
void NoteDirectory(std::vector<std::string>& directories, const std::string& directory);

/// Closes `fd`; the fault seam may fail the close of `hostPath`.
HostError CloseFile(FileDescriptor& fd, const std::string& hostPath);

/// Closes `fd`, runtime error "closing" `dosPath` when that fails.
void CloseFileOrFail(FileDescriptor& fd, std::string_view dosPath, const std::string& hostPath);

/// The bytes of the file `hostPath`, at most `limit` of them; the error
/// names `dosPath`.
std::string ReadFileBytes(std::string_view dosPath, const std::string& hostPath, std::size_t limit);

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

// Each host's files: its system calls, and how it reports their failures.

/// Stops the run with runtime error `code` at `doing` `dosPath`; each host
/// names `hostPath` in its own way.
[[noreturn]] void FailOnFile(int code, std::string_view doing, std::string_view dosPath,
                             const std::string& hostPath);

/// Stops the run with the DOS number for the host's `error`.
[[noreturn]] void FailWithHostError(HostError error, Access access, std::string_view doing,
                                    std::string_view dosPath, const std::string& hostPath);

/// OpenHostFile's system calls: a read-only file, which DOS lets nobody
/// write, is access denied for any mode but Read.
FileDescriptor OpenRegularFile(const std::string& hostPath, OpenMode mode, std::string_view doing,
                               std::string_view dosPath, std::uint64_t* size);

/// The size of the open file in bytes (0 for an empty or special file).
HostError SizeOfFile(int fd, std::uint64_t& size);

/// The file's position, where a write without an offset goes.
HostError PositionOfFile(int fd, std::uint64_t& position);

/// Reads up to `size` bytes at `offset`, or at the file's position;
/// fewer only at the end of the file.
Transferred ReadFileAt(int fd, std::uint8_t* bytes, std::size_t size, std::uint64_t offset);
Transferred ReadFileOn(int fd, std::uint8_t* bytes, std::size_t size);

/// WriteToFile's system calls, at an offset and at the file's position.
HostError WriteAllAt(int fd, const std::uint8_t* bytes, std::size_t size, std::uint64_t offset);
HostError WriteAllOn(int fd, const std::uint8_t* bytes, std::size_t size);

/// Cuts the file back to `size` bytes, as far as the host lets it.
void CutFile(int fd, std::uint64_t size);

/// SyncFile's system call.
HostError SyncOpenFile(int fd);

/// Flushes a directory's entries (its renames) to the disk, where the host has
/// such a thing; a failure reports nothing.
void SyncHostDirectory(const std::string& hostDirectory) noexcept;

/// Starts writing bytes [offset, offset + length) of the file to the disk
/// (length 0: to its end) without waiting, so that the flush that follows
/// finds them there; only a hint, where the host takes it.
void StartWriteBack(int fd, std::uint64_t offset, std::uint64_t length) noexcept;

/// CloseFile's system call.
HostError CloseOpenFile(FileDescriptor& fd);

/// The lengths of the leading parts of `hostPath` that name its folders, from
/// the top down, the whole path last: the folders MakeDirectoryAt makes.
std::vector<std::size_t> FolderEnds(const std::string& hostPath);

/// Makes the one folder `hostPath`, whose parent is there.
HostError MakeOneDirectory(const std::string& hostPath);

/// True when MakeOneDirectory's `error` may mean that an entry of that name
/// is there already.
bool MayBeTaken(HostError error);

/// Deletes the file `hostPath`.
HostError DeleteHostFile(const std::string& hostPath);

/// Renames `fromHostPath` over `toHostPath`, replacing a file there.
HostError RenameHostFile(const std::string& fromHostPath, const std::string& toHostPath);

/// Stops the run for a rename that failed with `error`, as the host reports
/// it: a source that is missing is blamed for it.
[[noreturn]] void FailToRename(HostError error, std::string_view doing, std::string_view toDosPath,
                               const std::string& fromHostPath, const std::string& toHostPath);

/// The last name of a host path ("" for a path that ends in its separator).
std::string HostFileName(const std::string& hostPath);

/// The folder that holds `hostPath` ("." for a bare name).
std::string ParentOf(const std::string& hostPath);

/// What a POSIX host keeps of the regular file that a new file replaces:
/// its owner, group and permission bits (Windows keeps none of them).
struct ReplacedFile {
  std::uint32_t Owner = 0;
  std::uint32_t Group = 0;
  std::uint32_t Mode = 0;
};

/// The regular file that a new file at `hostPath` is to replace, none when
/// there is none (a link or another special file in its place is replaced
/// by the new file, and nothing of it is kept). A folder in its place, or a
/// read-only file, is access denied.
std::optional<ReplacedFile> FileToReplace(std::string_view dosPath, const std::string& hostPath);

/// True when renaming the temporary file `tempPath` renames the open file
/// `fd` itself: on POSIX hosts while that name still names it, on Windows
/// always, as the file is renamed through its own handle.
bool RenamesOwnFile(int fd, const std::string& tempPath);

/// Where the host frees a replaced file's blocks at its last close (POSIX),
/// opens the regular file at `hostPath` for reading into `replaced`, so that
/// it is closed on a helper thread after the rename and the rename does not
/// free them; true when an entry of any kind stands there. Only files that
/// have no name yet, which only POSIX hosts make, need to know: Windows
/// holds nothing and says false.
bool HoldReplaced(const std::string& hostPath, FileDescriptor& replaced);

/// Renames the temporary file `tempPath`, open as `fd`, over `hostPath`.
HostError RenameTemporary(int fd, const std::string& tempPath, const std::string& hostPath);

/// Removes the temporary file `tempPath`, open as `fd`, but never another
/// file that has taken its name.
void RemoveTemporary(int fd, const std::string& tempPath) noexcept;

}  // namespace vosket
