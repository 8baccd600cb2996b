#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/fault_seam.h"
#include "platform/files/io_watch.h"

namespace vosket::testing {

/// Stands for the BBS writing into its files while a word runs: just before
/// the word's first write into a file named `fileName` (in any case), `bbs`
/// runs, once, with that file's host path, on the thread that is about to
/// write, so that the BBS's writes land between the word's reading of the
/// file and its writing. Installed for the life of the object; every
/// operation runs.
class BbsWritesMeanwhile final : public FaultSeam {
 public:
  BbsWritesMeanwhile(const std::string& fileName,
                     std::function<void(const std::string& hostPath)> bbs);
  BbsWritesMeanwhile(const BbsWritesMeanwhile&) = delete;
  BbsWritesMeanwhile& operator=(const BbsWritesMeanwhile&) = delete;
  ~BbsWritesMeanwhile() override;

  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override;

  /// True once the BBS has written.
  [[nodiscard]] bool Wrote() const { return wrote_; }

 private:
  std::string upperName_;
  std::function<void(const std::string& hostPath)> bbs_;
  std::mutex mutex_;
  std::atomic<bool> wrote_ = false;
};

/// Stands for the BBS writing into a file while the program reads it: after
/// each read of a file named `fileName` (in any case), from whichever thread,
/// `bbs` runs with the file's host path and the bytes read of it so far, one
/// read at a time, so that it writes at a moment that the reads choose.
/// Installed as the I/O watch for the life of the object.
class BbsWritesAfterReads final : public IoWatch {
 public:
  BbsWritesAfterReads(
      const std::string& fileName,
      std::function<void(const std::string& hostPath, std::uint64_t readSoFar)> bbs);
  BbsWritesAfterReads(const BbsWritesAfterReads&) = delete;
  BbsWritesAfterReads& operator=(const BbsWritesAfterReads&) = delete;
  ~BbsWritesAfterReads() override;

  void Read(const std::string& hostPath, std::size_t bytes) override;
  void Listed(const std::string& /*hostDirectory*/) override {}

 private:
  std::string upperName_;
  std::function<void(const std::string& hostPath, std::uint64_t readSoFar)> bbs_;
  std::mutex mutex_;
  std::uint64_t read_ = 0;
};

/// Writes `bytes` at `offset` of an existing file, as the BBS changes a
/// record in place through a handle of its own.
void WriteInPlace(const std::filesystem::path& file, std::size_t offset, std::string_view bytes);

/// Adds `bytes` at the end of an existing file, as the BBS lists an upload.
void AppendTo(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vosket::testing
