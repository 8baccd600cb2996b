#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/files/file_descriptor.h"
#include "platform/files/proc_files.h"
#include "platform/files/temporary_files.h"

namespace vosket {

namespace {

FileDescriptor OpenToTest(const std::string& hostPath) {
  return FileDescriptor(
      ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

/// The directory's canonical path, so that the same directory counts once however it is named.
std::string CanonicalDirectory(const std::string& hostDirectory) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(
      ::realpath(hostDirectory.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : hostDirectory;
}

}  // namespace

std::optional<bool> LockedElsewhere(int fd) {
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return false;
  if (errno == EAGAIN || errno == EACCES) return true;
  return std::nullopt;
}

bool NamesFile(const char* hostPath, int fd) noexcept {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(hostPath, &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

DirectoryLock::DirectoryLock(const std::string& hostDirectory)
    : fd_(::open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(std::exchange(fd_, -1));
    return;
  }
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

void LockWhileWriting(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // Where the file system keeps no locks, the file is written unlocked.
  [[maybe_unused]] const int locked = ::fcntl(fd, F_OFD_SETLK, &lock);
}

std::optional<std::string> DirectoryIdentity(const std::string& hostDirectory) {
  struct stat directory {};
  if (::stat(hostDirectory.c_str(), &directory) != 0) return std::nullopt;
  return CanonicalDirectory(hostDirectory) + '\0' + std::to_string(directory.st_dev) + '\0' +
         std::to_string(directory.st_ino);
}

void RemoveIfLeftOver(const std::string& hostDirectory, const std::string& name) {
  std::string path = hostDirectory;
  path += '/';
  path += name;
  // Under the lock every file of a live run is locked by its writer already.
  const DirectoryLock locked(hostDirectory);
  const FileDescriptor fd = OpenToTest(path);
  struct stat opened {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  if (LockedElsewhere(fd.Get()).value_or(true)) return;
  // Only the file that was tested goes, not one that took its name since.
  if (NamesFile(path.c_str(), fd.Get())) ::unlink(path.c_str());
}

HostError LinkUnnamedAs(int fd, const std::string& hostPath) {
  int linked = -1;
  if (ProcFilesUsable()) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, hostPath.c_str(), AT_SYMLINK_FOLLOW);
  } else {
    // Without /proc the descriptor itself is linked, which UnnamedFilesNameable
    // has found permitted.
    linked = ::linkat(fd, "", AT_FDCWD, hostPath.c_str(), AT_EMPTY_PATH);
  }
  return linked == 0 ? kNoHostError : static_cast<HostError>(errno);
}

}  // namespace vosket
