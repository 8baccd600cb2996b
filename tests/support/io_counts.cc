#include "support/io_counts.h"

namespace vosket::testing {

namespace {

std::string LastName(const std::string& hostPath) {
  std::string path = hostPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path.substr(path.find_last_of("/\\") + 1);
}

}  // namespace

void IoCounts::Read(const std::string& hostPath, std::size_t bytes) {
  const std::lock_guard<std::mutex> guard(mutex_);
  read_[LastName(hostPath)] += bytes;
}

void IoCounts::Listed(const std::string& hostDirectory) {
  const std::lock_guard<std::mutex> guard(mutex_);
  ++listed_[LastName(hostDirectory)];
}

std::size_t IoCounts::BytesRead(const std::string& name) const {
  const std::lock_guard<std::mutex> guard(mutex_);
  const auto found = read_.find(name);
  return found == read_.end() ? 0 : found->second;
}

int IoCounts::Listings(const std::string& name) const {
  const std::lock_guard<std::mutex> guard(mutex_);
  const auto found = listed_.find(name);
  return found == listed_.end() ? 0 : found->second;
}

}  // namespace vosket::testing
