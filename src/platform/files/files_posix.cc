#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/directory_listing.h"
#include "platform/files/fault_seam.h"
#include "platform/files/files.h"
#include "platform/files/files_shared.h"
#include "platform/files/proc_files.h"
#include "platform/files/temporary_files.h"
#include "platform/process/run_error.h"

namespace vosket {

std::string ParentOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

namespace {

/// The DOS error number for a failed system call.
int DosError(int error, Access access, const std::string& hostPath) {
  switch (error) {
    case ENOENT:
      return HostFolderExists(ParentOf(hostPath)) ? dos_error::kFileNotFound
                                                  : dos_error::kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos_error::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case EXDEV:
      return dos_error::kAccessDenied;
    case EMFILE:
    case ENFILE:
      return dos_error::kTooManyOpenFiles;
    case EBADF:
      return dos_error::kFileNotOpen;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return dos_error::kDiskWrite;
    default:
      if (access == Access::Read) return dos_error::kReadPastEnd;
      if (access == Access::Write) return dos_error::kDiskWrite;
      return dos_error::kAccessDenied;
  }
}

/// The host path as the SysOp can find it from anywhere: a relative one is
/// shown from the current directory.
std::string AbsoluteHostPath(const std::string& hostPath) {
  if (hostPath.empty() || hostPath.front() == '/') return hostPath;
  std::vector<char> buffer(PATH_MAX);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return hostPath;
  std::string current(buffer.data());
  if (hostPath == ".") return current;
  if (current.back() != '/') current += '/';
  return current + hostPath;
}

/// What the failed call set errno to.
HostError LastError() { return static_cast<HostError>(errno); }

/// Repeats `transfer(done)`, one read or write of what follows the first
/// `done` bytes, until `size` bytes are moved or a call moves none (the end of
/// the file); a call that a signal cut short is made again. The bytes moved,
/// or none with errno set when a call fails.
template <typename Transfer>
std::optional<std::size_t> TransferAll(std::size_t size, Transfer transfer) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t moved = transfer(done);
    if (moved < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (moved == 0) break;
    done += static_cast<std::size_t>(moved);
  }
  return done;
}

/// A write that moves nothing is a full disk.
bool AllWritten(std::optional<std::size_t> written, std::size_t size) {
  if (!written) return false;
  if (*written < size) errno = ENOSPC;
  return *written == size;
}

}  // namespace

const HostError kDiskFull = ENOSPC;
const HostError kNameTaken = EEXIST;

void FailOnFile(int code, std::string_view doing, std::string_view dosPath,
                const std::string& hostPath) {
  throw RunError{code, std::string(doing) + " " + std::string(dosPath), AbsoluteHostPath(hostPath)};
}

void FailWithHostError(HostError error, Access access, std::string_view doing,
                       std::string_view dosPath, const std::string& hostPath) {
  FailOnFile(DosError(static_cast<int>(error), access, hostPath), doing, dosPath, hostPath);
}

void SyncHostDirectory(const std::string& hostDirectory) noexcept {
  const FileDescriptor fd(::open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

namespace {

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

/// The read permissions of the owner, the group and the others.
constexpr mode_t kReadBits = 0444;

/// Whether one class of users (owner 6, group 3, others 0) may read.
bool ClassReads(mode_t mode, unsigned shift) { return ((mode >> shift) & 04) != 0; }

/// True when everyone who could read the replaced file `before` can read
/// `after`. When the owner or the group could not be kept, the users they
/// stood for read it only through a class that did not change hands (the
/// owner is taken to be in the file's group).
bool KeepsReaders(const ReplacedFile& before, const struct stat& after) {
  const mode_t old = static_cast<mode_t>(before.Mode) & kReadBits;
  const mode_t now = after.st_mode & kReadBits;
  if ((old & ~now) != 0) return false;
  const bool sameOwner = static_cast<uid_t>(before.Owner) == after.st_uid;
  const bool sameGroup = static_cast<gid_t>(before.Group) == after.st_gid;
  const bool othersRead = ClassReads(now, 0);
  const bool groupReads = sameGroup && ClassReads(now, 3);
  const bool ownerKept = sameOwner || !ClassReads(old, 6) || othersRead || groupReads;
  const bool groupKept = sameGroup || !ClassReads(old, 3) || othersRead;
  return ownerKept && groupKept;
}

/// Gives the temporary file (made 0600 by mkstemp) the owner, group and mode
/// of the file it replaces, as far as the system allows: the BBS may run as
/// another user, and a bulletin it cannot read is lost to its callers. The
/// set-user-ID, set-group-ID and sticky bits are never passed on.
void TakeOwnersAndMode(int fd, const ReplacedFile* replaced, std::string_view dosPath,
                       const std::string& hostPath) {
  if (replaced == nullptr) {
    // A file system that keeps modes of its own (a FAT disk) refuses the
    // change and gives its files the mode it was mounted with.
    if (::fchmod(fd, 0666 & ~CurrentUmask()) != 0 && errno != EPERM && errno != ENOTSUP) {
      FailWithHostError(LastError(), Access::Open, "creating", dosPath, hostPath);
    }
    return;
  }
  // Only root may give the file away; a member of the group may still keep the group.
  const auto owner = static_cast<uid_t>(replaced->Owner);
  const auto group = static_cast<gid_t>(replaced->Group);
  if (::fchown(fd, owner, group) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), group);
  }
  [[maybe_unused]] const int modeSet = ::fchmod(fd, static_cast<mode_t>(replaced->Mode) & 0777);
  // Whatever the calls said, what counts is what the new file now allows.
  struct stat now {};
  if (::fstat(fd, &now) != 0)
    FailWithHostError(LastError(), Access::Open, "creating", dosPath, hostPath);
  if (!KeepsReaders(*replaced, now)) {
    FailOnFile(dos_error::kAccessDenied, "creating",
               std::string(dosPath) +
                   " (it would not keep the owner, group and permissions of the file it replaces)",
               hostPath);
  }
}

}  // namespace

FileDescriptor OpenRegularFile(const std::string& hostPath, OpenMode mode, std::string_view doing,
                               std::string_view dosPath, std::uint64_t* size) {
  const int flags = mode == OpenMode::Read        ? O_RDONLY
                    : mode == OpenMode::ReadWrite ? O_RDWR
                                                  : O_RDWR | O_CREAT | O_TRUNC;
  // DOS keeps a read-only file from everyone, as it knows no root.
  struct stat before {};
  if (mode != OpenMode::Read && ::stat(hostPath.c_str(), &before) == 0 && S_ISREG(before.st_mode) &&
      (before.st_mode & S_IWUSR) == 0) {
    FailOnFile(dos_error::kAccessDenied, doing, std::string(dosPath) + std::string(kReadOnlyNote),
               hostPath);
  }
  // A file made anew may be a new entry of its directory.
  std::optional<ListingChange> created;
  if (mode == OpenMode::Create) created.emplace(hostPath);
  int raw = -1;
  do {
    raw = ::open(hostPath.c_str(), flags | O_CLOEXEC, 0666);
  } while (raw < 0 && errno == EINTR);
  FileDescriptor fd(raw);
  if (created) created->Done({hostPath});
  if (!fd.IsOpen()) FailWithHostError(LastError(), Access::Open, doing, dosPath, hostPath);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    FailOnFile(dos_error::kAccessDenied, doing, dosPath, hostPath);
  }
  if (size != nullptr) *size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  return fd;
}

HostError SizeOfFile(int fd, std::uint64_t& size) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return LastError();
  size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  return kNoHostError;
}

Transferred ReadFileAt(int fd, std::uint8_t* bytes, std::size_t size, std::uint64_t offset) {
  const auto at = static_cast<off_t>(offset);
  const std::optional<std::size_t> got = TransferAll(size, [&](std::size_t done) {
    return ::pread(fd, bytes + done, size - done, at + static_cast<off_t>(done));
  });
  if (!got) return {0, LastError()};
  return {*got, kNoHostError};
}

Transferred ReadFileOn(int fd, std::uint8_t* bytes, std::size_t size) {
  const std::optional<std::size_t> got =
      TransferAll(size, [&](std::size_t done) { return ::read(fd, bytes + done, size - done); });
  if (!got) return {0, LastError()};
  return {*got, kNoHostError};
}

HostError WriteAllAt(int fd, const std::uint8_t* bytes, std::size_t size, std::uint64_t offset) {
  const auto at = static_cast<off_t>(offset);
  const bool written = AllWritten(TransferAll(size,
                                              [&](std::size_t done) {
                                                return ::pwrite(fd, bytes + done, size - done,
                                                                at + static_cast<off_t>(done));
                                              }),
                                  size);
  return written ? kNoHostError : LastError();
}

HostError WriteAllOn(int fd, const std::uint8_t* bytes, std::size_t size) {
  const bool written = AllWritten(
      TransferAll(size, [&](std::size_t done) { return ::write(fd, bytes + done, size - done); }),
      size);
  return written ? kNoHostError : LastError();
}

HostError PositionOfFile(int fd, std::uint64_t& position) {
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return LastError();
  position = static_cast<std::uint64_t>(at);
  return kNoHostError;
}

void CutFile(int fd, std::uint64_t size) {
  [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(size));
}

void StartWriteBack(int fd, std::uint64_t offset, std::uint64_t length) noexcept {
#ifdef __linux__
  ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length),
                    SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
  (void)offset;
  (void)length;
#endif
}

std::optional<HostError> InjectedFault(FileOperation operation, const std::string& hostPath) {
  if (!FaultInjected(operation, hostPath)) return std::nullopt;
  return LastError();
}

bool CommitsMayWait() { return true; }

std::size_t OpenFilesAllowed() {
  struct rlimit limit {};
  // Counted in 64 bits, so that a 32-bit host's limit is not cut short.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::numeric_limits<std::size_t>::max();
  }
  return static_cast<std::size_t>(
      std::min<std::uint64_t>(limit.rlim_cur, std::numeric_limits<std::size_t>::max()));
}

HostError SyncOpenFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    // Some special files cannot be synced; there is nothing to flush then.
    if (errno == EINVAL || errno == EROFS) return kNoHostError;
    return LastError();
  }
  return kNoHostError;
}

HostError CloseOpenFile(FileDescriptor& fd) { return fd.Close() ? kNoHostError : LastError(); }

std::string HostFileName(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::vector<std::size_t> FolderEnds(const std::string& hostPath) {
  std::vector<std::size_t> ends;
  std::size_t end = hostPath.empty() || hostPath[0] != '/' ? 0 : 1;
  while (end <= hostPath.size()) {
    end = std::min(hostPath.find('/', end), hostPath.size());
    // Neither nothing nor the root is made.
    if (end > 0 && !(end == 1 && hostPath[0] == '/')) ends.push_back(end);
    ++end;
  }
  return ends;
}

HostError MakeOneDirectory(const std::string& hostPath) {
  return ::mkdir(hostPath.c_str(), 0777) == 0 ? kNoHostError : LastError();
}

bool MayBeTaken(HostError error) { return error == EEXIST; }

HostError DeleteHostFile(const std::string& hostPath) {
  return ::unlink(hostPath.c_str()) == 0 ? kNoHostError : LastError();
}

HostError RenameHostFile(const std::string& fromHostPath, const std::string& toHostPath) {
  return ::rename(fromHostPath.c_str(), toHostPath.c_str()) == 0 ? kNoHostError : LastError();
}

void FailToRename(HostError error, std::string_view doing, std::string_view toDosPath,
                  const std::string& fromHostPath, const std::string& toHostPath) {
  struct stat info {};
  // A missing source is "file not found" even when the target's folder is there.
  const std::string& blamed =
      error == ENOENT && ::lstat(fromHostPath.c_str(), &info) != 0 ? fromHostPath : toHostPath;
  FailWithHostError(error, Access::Open, doing, toDosPath, blamed);
}

std::optional<ReplacedFile> FileToReplace(std::string_view dosPath, const std::string& hostPath) {
  struct stat existing {};
  if (::lstat(hostPath.c_str(), &existing) != 0) return std::nullopt;
  if (S_ISDIR(existing.st_mode)) {
    FailOnFile(dos_error::kAccessDenied, "creating", dosPath, hostPath);
  }
  if (!S_ISREG(existing.st_mode)) return std::nullopt;
  if ((existing.st_mode & S_IWUSR) == 0) {
    FailOnFile(dos_error::kAccessDenied, "creating",
               std::string(dosPath) + std::string(kReadOnlyNote), hostPath);
  }
  return ReplacedFile{static_cast<std::uint32_t>(existing.st_uid),
                      static_cast<std::uint32_t>(existing.st_gid),
                      static_cast<std::uint32_t>(existing.st_mode)};
}

AtomicOutputFile AtomicOutputFile::CreateTemporary(std::string_view dosPath, std::string hostPath,
                                                   const ReplacedFile* replaced) {
  const std::string directory = ParentOf(hostPath);
  // An unnamed file first: a run that dies before it is complete leaves
  // nothing. Only where it can be given its name in the end.
  FileDescriptor fd;
  if (UnnamedFilesNameable()) {
    fd = FileDescriptor(::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
  }
  NamedTemporary temporary;
  if (fd.IsOpen()) {
    LockWhileWriting(fd.Get());
  } else {
    // A file system without unnamed files gets a named one, locked while it
    // is written so that no other run takes it for a dead run's leftover,
    // and registered before it is made, so that a signal that ends the run
    // removes it too.
    const DirectoryLock locked(directory);
    HostError error = kNoHostError;
    std::optional<NamedTemporary> made = MakeTemporaryName(
        RandomTemporaryPath(hostPath), hostPath,
        [&](const std::string& path, HostError& failed) {
          fd = FileDescriptor(
              ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
          if (!fd.IsOpen()) failed = LastError();
          return fd.Get();
        },
        error);
    if (!made) FailWithHostError(error, Access::Open, "creating", dosPath, hostPath);
    temporary = std::move(*made);
    LockWhileWriting(fd.Get());
  }
  // From here on the file removes its temporary file when it goes uncommitted.
  AtomicOutputFile file(std::move(fd), std::string(dosPath), std::move(hostPath),
                        std::move(temporary.Path), std::move(temporary.Registered));
  TakeOwnersAndMode(file.fd_.Get(), replaced, dosPath, file.hostPath_);
  return file;
}

bool RenamesOwnFile(int fd, const std::string& tempPath) { return NamesFile(tempPath.c_str(), fd); }

bool HoldReplaced(const std::string& hostPath, FileDescriptor& replaced) {
  struct stat old {};
  if (::lstat(hostPath.c_str(), &old) != 0) return false;
  // Nothing but a regular file is opened: a device may act on being opened.
  if (S_ISREG(old.st_mode)) {
    replaced = FileDescriptor(
        ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  }
  return true;
}

HostError RenameTemporary(int /*fd*/, const std::string& tempPath, const std::string& hostPath) {
  return ::rename(tempPath.c_str(), hostPath.c_str()) == 0 ? kNoHostError : LastError();
}

void RemoveTemporary(int fd, const std::string& tempPath) noexcept {
  if (NamesFile(tempPath.c_str(), fd)) ::unlink(tempPath.c_str());
}

}  // namespace vosket
