// The parts of the record files and the safely replaced files that are the
// same on every host; each host's files.cc does the system calls.

#include "platform/files_shared.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/temporary_files.h"

namespace vosket {

void CheckRecordBuffer(std::size_t bufferSize, std::size_t recordSize, int code,
                       std::string_view doing, std::string_view dosPath,
                       const std::string& hostPath) {
  if (bufferSize == recordSize) return;
  FailOnFile(code, doing,
             std::string(dosPath) + " (a buffer of " + std::to_string(bufferSize) +
                 " bytes for records of " + std::to_string(recordSize) + ")",
             hostPath);
}

std::size_t RecordFile::RecordCount() const {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "reading", dosPath_, hostPath_);
  return recordCount_;
}

void RecordFile::Seek(std::size_t record) {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "seeking in", dosPath_, hostPath_);
  position_ = record;
}

bool RecordFile::Eof() const { return position_ >= RecordCount(); }

void RecordFile::Read(std::span<std::uint8_t> record) {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "reading", dosPath_, hostPath_);
  CheckRecordBuffer(record.size(), recordSize_, dos_error::kReadPastEnd, "reading", dosPath_,
                    hostPath_);
  if (position_ < blockFirst_ || position_ - blockFirst_ >= blockRecords_) ReadBlock();
  const auto first =
      block_.begin() + static_cast<std::ptrdiff_t>((position_ - blockFirst_) * recordSize_);
  std::copy(first, first + static_cast<std::ptrdiff_t>(recordSize_), record.begin());
  ++position_;
}

AtomicOutputFile::AtomicOutputFile(FileDescriptor fd, std::string dosPath, std::string hostPath,
                                   std::string tempPath)
    : fd_(std::move(fd)),
      dosPath_(std::move(dosPath)),
      hostPath_(std::move(hostPath)),
      tempPath_(std::move(tempPath)) {
  if (!tempPath_.empty()) tempName_ = std::make_unique<TemporaryName>(tempPath_, fd_.Get());
}

AtomicOutputFile::AtomicOutputFile(AtomicOutputFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      dosPath_(std::move(other.dosPath_)),
      hostPath_(std::move(other.hostPath_)),
      tempPath_(std::exchange(other.tempPath_, {})),
      tempName_(std::move(other.tempName_)) {}

AtomicOutputFile& AtomicOutputFile::operator=(AtomicOutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::move(other.fd_);
    dosPath_ = std::move(other.dosPath_);
    hostPath_ = std::move(other.hostPath_);
    tempPath_ = std::exchange(other.tempPath_, {});
    tempName_ = std::move(other.tempName_);
  }
  return *this;
}

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

void ReplaceFile(std::string_view dosPath, std::string_view bytes) {
  AtomicOutputFile file = AtomicOutputFile::Create(dosPath);
  file.Write(bytes);
  file.Commit();
}

std::string ReadWholeRecordFile(std::string_view dosPath, std::size_t recordSize) {
  std::string bytes = ReadWholeFile(dosPath);
  if (recordSize != 0 && bytes.size() % recordSize != 0) {
    FailOnFile(dos_error::kReadPastEnd, "reading", dosPath, ResolvePath(dosPath, "reading"));
  }
  return bytes;
}

}  // namespace vosket
