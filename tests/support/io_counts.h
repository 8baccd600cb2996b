#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "platform/files/io_watch.h"

namespace vosket::testing {

/// What the program reads and lists while the object lives: the bytes read
/// of each file and the listings of each directory read from the disk, each
/// by the last name of its host path ("EXTENDED.DAT", "TEXT"), whichever
/// thread did it.
class IoCounts final : public IoWatch {
 public:
  IoCounts() { InstallIoWatch(this); }
  IoCounts(const IoCounts&) = delete;
  IoCounts& operator=(const IoCounts&) = delete;
  ~IoCounts() override { InstallIoWatch(nullptr); }

  void Read(const std::string& hostPath, std::size_t bytes) override;
  void Listed(const std::string& hostDirectory) override;

  [[nodiscard]] std::size_t BytesRead(const std::string& name) const;
  [[nodiscard]] int Listings(const std::string& name) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::size_t> read_;
  std::map<std::string, int> listed_;
};

}  // namespace vosket::testing
