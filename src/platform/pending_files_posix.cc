#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/pending_files.h"
#include "platform/proc_files.h"

namespace vosket {

namespace {

struct PendingFile {
  int Fd = -1;
  std::string TemporaryPath;
};

std::mutex& PendingLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<std::string, PendingFile>& Pending() {
  static std::unordered_map<std::string, PendingFile> pending;
  return pending;
}

/// The file of the temporary name, opened for reading, when it is still
/// the pending file itself.
FileDescriptor OpenByName(const PendingFile& file) {
  FileDescriptor fd(::open(file.TemporaryPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {};
  struct stat pending {};
  if (fd.IsOpen() && (::fstat(fd.Get(), &opened) != 0 || ::fstat(file.Fd, &pending) != 0 ||
                      opened.st_dev != pending.st_dev || opened.st_ino != pending.st_ino)) {
    fd.Close();
    errno = ENOENT;
  }
  return fd;
}

}  // namespace

void AddPendingFile(const std::string& hostPath, int fd, const std::string& temporaryPath) {
  const std::lock_guard<std::mutex> guard(PendingLock());
  Pending()[hostPath] = PendingFile{fd, temporaryPath};
}

void RemovePendingFile(const std::string& hostPath, int fd) noexcept {
  const std::lock_guard<std::mutex> guard(PendingLock());
  const auto found = Pending().find(hostPath);
  if (found != Pending().end() && found->second.Fd == fd) Pending().erase(found);
}

std::optional<FileDescriptor> OpenPendingFile(const std::string& hostPath) {
  // Under the lock, so that the descriptor is not closed (and its number
  // taken by another file) while it is opened again.
  const std::lock_guard<std::mutex> guard(PendingLock());
  const auto found = Pending().find(hostPath);
  if (found == Pending().end()) return std::nullopt;
  if (ProcFilesUsable()) {
    const std::string self = "/proc/self/fd/" + std::to_string(found->second.Fd);
    return FileDescriptor(::open(self.c_str(), O_RDONLY | O_CLOEXEC));
  }
  if (found->second.TemporaryPath.empty()) {
    errno = ENOENT;
    return FileDescriptor();
  }
  return OpenByName(found->second);
}

bool UnnamedPendingFilesOpen() { return ProcFilesUsable(); }

}  // namespace vosket
