#include "platform/files/io_watch.h"

#include <atomic>

namespace vosket {

namespace {

std::atomic<IoWatch*> gWatch = nullptr;

}  // namespace

void InstallIoWatch(IoWatch* watch) { gWatch = watch; }

void WatchRead(const std::string& hostPath, std::size_t bytes) {
  if (IoWatch* watch = gWatch; watch != nullptr) watch->Read(hostPath, bytes);
}

void WatchListed(const std::string& hostDirectory) {
  if (IoWatch* watch = gWatch; watch != nullptr) watch->Listed(hostDirectory);
}

}  // namespace vosket
