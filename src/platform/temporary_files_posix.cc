#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/directory_listing.h"
#include "platform/file_descriptor.h"
#include "platform/proc_files.h"
#include "platform/temporary_files.h"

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

void RemoveStaleTemporaries(const std::string& hostDirectory) {
  static std::mutex mutex;
  static std::set<std::tuple<std::string, dev_t, ino_t>> cleaned;
  const std::lock_guard<std::mutex> guard(mutex);
  struct stat directory {};
  if (::stat(hostDirectory.c_str(), &directory) != 0) return;
  if (!cleaned.emplace(CanonicalDirectory(hostDirectory), directory.st_dev, directory.st_ino)
           .second) {
    return;
  }
  const std::shared_ptr<const DirectoryListing> listing = ListDirectory(hostDirectory);
  if (!listing) return;
  for (const std::string& name : listing->Names) {
    if (!IsTemporaryName(name)) continue;
    std::string path = hostDirectory;
    path += '/';
    path += name;
    // Under the lock every file of a live run is locked by its writer already.
    const DirectoryLock locked(hostDirectory);
    const FileDescriptor fd = OpenToTest(path);
    struct stat opened {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
    if (LockedElsewhere(fd.Get()).value_or(true)) continue;
    // Only the file that was tested goes, not one that took its name since.
    if (NamesFile(path.c_str(), fd.Get())) ::unlink(path.c_str());
  }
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
