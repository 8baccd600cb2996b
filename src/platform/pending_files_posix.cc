#include <fcntl.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/pending_files.h"

namespace vosket {

namespace {

std::mutex& PendingLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<std::string, int>& Pending() {
  static std::unordered_map<std::string, int> pending;
  return pending;
}

}  // namespace

void AddPendingFile(const std::string& hostPath, int fd) {
  const std::lock_guard<std::mutex> guard(PendingLock());
  Pending()[hostPath] = fd;
}

void RemovePendingFile(const std::string& hostPath, int fd) noexcept {
  const std::lock_guard<std::mutex> guard(PendingLock());
  const auto found = Pending().find(hostPath);
  if (found != Pending().end() && found->second == fd) Pending().erase(found);
}

std::optional<FileDescriptor> OpenPendingFile(const std::string& hostPath) {
  // Under the lock, so that the descriptor is not closed (and its number
  // taken by another file) while it is opened again.
  const std::lock_guard<std::mutex> guard(PendingLock());
  const auto found = Pending().find(hostPath);
  if (found == Pending().end()) return std::nullopt;
  const std::string self = "/proc/self/fd/" + std::to_string(found->second);
  return FileDescriptor(::open(self.c_str(), O_RDONLY | O_CLOEXEC));
}

}  // namespace vosket
