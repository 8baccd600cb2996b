// The record files and the safely replaced files as every host has them;
// files_posix.cc and files_windows.cc make the system calls.

#include "platform/files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_path.h"
#include "platform/files_shared.h"
#include "platform/io_watch.h"
#include "platform/parallel_work.h"
#include "platform/run_error.h"
#include "platform/temporary_files.h"

namespace vosket {

namespace {

/// The records of one block of a read in parts.
std::size_t BlockRecords(std::size_t recordSize) {
  return std::max<std::size_t>(1, kBlockSize / recordSize);
}

/// The byte offset of a record; none when it does not fit a file offset.
std::optional<std::uint64_t> RecordOffset(std::size_t record, std::size_t recordSize) {
  if (recordSize != 0 && record > std::numeric_limits<std::size_t>::max() / recordSize) {
    return std::nullopt;
  }
  const std::uint64_t offset = static_cast<std::uint64_t>(record) * recordSize;
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return offset;
}

}  // namespace

void CloseFileOrFail(FileDescriptor& fd, std::string_view dosPath, const std::string& hostPath) {
  const HostError error = CloseFile(fd, hostPath);
  if (error != kNoHostError) FailWithHostError(error, Access::Write, "closing", dosPath, hostPath);
}

void CheckRecordBuffer(std::size_t bufferSize, std::size_t recordSize, int code,
                       std::string_view doing, std::string_view dosPath,
                       const std::string& hostPath) {
  if (bufferSize == recordSize) return;
  FailOnFile(code, doing,
             std::string(dosPath) + " (a buffer of " + std::to_string(bufferSize) +
                 " bytes for records of " + std::to_string(recordSize) + ")",
             hostPath);
}

RecordFile::RecordFile(FileDescriptor fd, std::string dosPath, std::string hostPath,
                       std::size_t recordSize, std::size_t recordCount)
    : fd_(std::move(fd)),
      dosPath_(std::move(dosPath)),
      hostPath_(std::move(hostPath)),
      recordSize_(recordSize),
      recordCount_(recordCount) {}

RecordFile RecordFile::Open(std::string_view dosPath, std::size_t recordSize) {
  std::string hostPath = ResolvePath(dosPath, "opening");
  std::size_t size = 0;
  FileDescriptor fd = OpenHostFile(hostPath, OpenMode::ReadWrite, "opening", dosPath, &size);
  const std::size_t count = recordSize == 0 ? 0 : size / recordSize;
  return RecordFile(std::move(fd), std::string(dosPath), std::move(hostPath), recordSize, count);
}

RecordFile RecordFile::OpenForReading(std::string_view dosPath, std::size_t recordSize) {
  std::string hostPath = ResolvePath(dosPath, "opening");
  std::size_t size = 0;
  FileDescriptor fd = OpenHostFile(hostPath, OpenMode::Read, "opening", dosPath, &size);
  const std::size_t count = recordSize == 0 ? 0 : size / recordSize;
  return RecordFile(std::move(fd), std::string(dosPath), std::move(hostPath), recordSize, count);
}

RecordFile RecordFile::Create(std::string_view dosPath, std::size_t recordSize) {
  std::string hostPath = ResolvePath(dosPath, "creating");
  FileDescriptor fd = OpenHostFile(hostPath, OpenMode::Create, "creating", dosPath);
  return RecordFile(std::move(fd), std::string(dosPath), std::move(hostPath), recordSize, 0);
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

void RecordFile::ReadBlock() {
  if (position_ >= recordCount_) {
    // The BBS may have added records since the file was opened.
    std::size_t size = 0;
    const HostError error = SizeOfFile(fd_.Get(), size);
    if (error != kNoHostError)
      FailWithHostError(error, Access::Read, "reading", dosPath_, hostPath_);
    if (recordSize_ > 0) recordCount_ = std::max(recordCount_, size / recordSize_);
  }
  blockRecords_ = 0;
  if (position_ >= recordCount_)
    FailOnFile(dos_error::kReadPastEnd, "reading", dosPath_, hostPath_);
  const std::optional<std::uint64_t> offset = RecordOffset(position_, recordSize_);
  if (!offset) FailOnFile(dos_error::kReadPastEnd, "reading", dosPath_, hostPath_);
  const std::size_t wanted =
      std::min(std::max<std::size_t>(1, kBlockSize / recordSize_), recordCount_ - position_);
  block_.resize(wanted * recordSize_);
  const Transferred got = ReadFileAt(fd_.Get(), block_.data(), block_.size(), *offset);
  if (got.Error != kNoHostError) {
    FailWithHostError(got.Error, Access::Read, "reading", dosPath_, hostPath_);
  }
  WatchRead(hostPath_, got.Done);
  blockFirst_ = position_;
  blockRecords_ = got.Done / recordSize_;
  // A file cut short by someone else ends at its last whole record.
  if (blockRecords_ == 0) FailOnFile(dos_error::kReadPastEnd, "reading", dosPath_, hostPath_);
}

std::size_t RecordFile::ReadSome(std::span<std::uint8_t> records) {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "reading", dosPath_, hostPath_);
  if (recordSize_ == 0 || records.size() < recordSize_ || Eof()) return 0;
  if (position_ < blockFirst_ || position_ - blockFirst_ >= blockRecords_) ReadBlock();
  const std::size_t count =
      std::min(blockRecords_ - (position_ - blockFirst_), records.size() / recordSize_);
  const auto first =
      block_.begin() + static_cast<std::ptrdiff_t>((position_ - blockFirst_) * recordSize_);
  std::copy(first, first + static_cast<std::ptrdiff_t>(count * recordSize_), records.begin());
  position_ += count;
  return count * recordSize_;
}

void RecordFile::ReadAt(std::size_t first, std::span<std::uint8_t> records) const {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "reading", dosPath_, hostPath_);
  if (recordSize_ == 0 || records.size() % recordSize_ != 0) {
    CheckRecordBuffer(records.size(), recordSize_, dos_error::kReadPastEnd, "reading", dosPath_,
                      hostPath_);
  }
  if (records.empty()) return;
  const std::optional<std::uint64_t> offset = RecordOffset(first, recordSize_);
  if (!offset) FailOnFile(dos_error::kReadPastEnd, "reading", dosPath_, hostPath_);
  const Transferred got = ReadFileAt(fd_.Get(), records.data(), records.size(), *offset);
  if (got.Error != kNoHostError) {
    FailWithHostError(got.Error, Access::Read, "reading", dosPath_, hostPath_);
  }
  WatchRead(hostPath_, got.Done);
  if (got.Done < records.size())
    FailOnFile(dos_error::kReadPastEnd, "reading", dosPath_, hostPath_);
}

void RecordFile::Write(std::span<const std::uint8_t> record) {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "writing", dosPath_, hostPath_);
  CheckRecordBuffer(record.size(), recordSize_, dos_error::kDiskWrite, "writing", dosPath_,
                    hostPath_);
  const std::optional<std::uint64_t> offset = RecordOffset(position_, recordSize_);
  if (!offset) FailOnFile(dos_error::kDiskWrite, "writing", dosPath_, hostPath_);
  std::size_t before = 0;
  const bool sized = SizeOfFile(fd_.Get(), before) == kNoHostError;
  const HostError error = WriteFileAt(fd_.Get(), record.data(), record.size(), *offset, hostPath_);
  if (error != kNoHostError) {
    // A record that did not fit leaves no part of itself after the old end,
    // where the BBS would take it for the start of a whole one.
    if (sized && *offset + record.size() > before) CutFile(fd_.Get(), before);
    FailWithHostError(error, Access::Write, "writing", dosPath_, hostPath_);
  }
  // The block read before keeps up with what was written into it.
  if (position_ >= blockFirst_ && position_ - blockFirst_ < blockRecords_) {
    std::copy(
        record.begin(), record.end(),
        block_.begin() + static_cast<std::ptrdiff_t>((position_ - blockFirst_) * recordSize_));
  }
  ++position_;
  recordCount_ = std::max(recordCount_, position_);
}

void RecordFile::Flush() {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "writing", dosPath_, hostPath_);
  const HostError error = SyncFile(fd_.Get(), hostPath_);
  if (error != kNoHostError)
    FailWithHostError(error, Access::Write, "writing", dosPath_, hostPath_);
}

void RecordFile::Close() {
  block_ = {};
  blockRecords_ = 0;
  CloseFileOrFail(fd_, dosPath_, hostPath_);
}

std::size_t RecordPartCount(std::size_t count, std::size_t recordSize) {
  if (count == 0 || recordSize == 0) return 0;
  // A few parts to a thread even out threads that the machine runs slower.
  constexpr std::size_t kPartsPerThread = 4;
  const std::size_t blocks = (count + BlockRecords(recordSize) - 1) / BlockRecords(recordSize);
  return std::min<std::size_t>(blocks, std::size_t{WorkThreads()} * kPartsPerThread);
}

void ReadRecordsInParts(const RecordFile& file, std::size_t first, std::size_t count,
                        const RecordBlockWork& work) {
  const std::size_t recordSize = file.RecordSize();
  const std::size_t parts = RecordPartCount(count, recordSize);
  if (parts == 0) return;
  // Every part but the last is a whole number of blocks.
  const std::size_t perBlock = BlockRecords(recordSize);
  const std::size_t blocks = (count + perBlock - 1) / perBlock;
  const std::size_t perPart = (blocks + parts - 1) / parts * perBlock;
  RunInParallel(parts, [&](std::size_t part) {
    const std::size_t begin = part * perPart;
    if (begin >= count) return;
    const std::size_t end = std::min(count, begin + perPart);
    std::vector<std::uint8_t> block(std::min(end - begin, perBlock) * recordSize);
    for (std::size_t at = begin; at < end; at += perBlock) {
      const std::size_t records = std::min(perBlock, end - at);
      const std::span<std::uint8_t> bytes(block.data(), records * recordSize);
      file.ReadAt(first + at, bytes);
      work(part, first + at, bytes);
    }
  });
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
      tempName_(std::move(other.tempName_)),
      viaPath_(std::move(other.viaPath_)),
      viaDosPath_(std::move(other.viaDosPath_)),
      written_(std::exchange(other.written_, 0)),
      writtenBack_(std::exchange(other.writtenBack_, 0)),
      pending_(std::exchange(other.pending_, false)) {}

AtomicOutputFile& AtomicOutputFile::operator=(AtomicOutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::move(other.fd_);
    dosPath_ = std::move(other.dosPath_);
    hostPath_ = std::move(other.hostPath_);
    tempPath_ = std::exchange(other.tempPath_, {});
    tempName_ = std::move(other.tempName_);
    viaPath_ = std::move(other.viaPath_);
    viaDosPath_ = std::move(other.viaDosPath_);
    written_ = std::exchange(other.written_, 0);
    writtenBack_ = std::exchange(other.writtenBack_, 0);
    pending_ = std::exchange(other.pending_, false);
  }
  return *this;
}

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

AtomicOutputFile AtomicOutputFile::Create(std::string_view dosPath) {
  if (dosPath.empty()) FailOnFile(dos_error::kAccessDenied, "creating", "(an empty file name)", {});
  std::string hostPath = ResolvePath(dosPath, "creating");
  // DOS holds no name that starts with its dot (a bulletin whose base name is
  // empty); on the host it would be a hidden file that nobody asked for.
  const std::string name = HostFileName(hostPath);
  if (name.starts_with('.') && name != "." && name != "..") {
    FailOnFile(dos_error::kAccessDenied, "creating",
               std::string(dosPath) + " (the file name has nothing before its dot)", hostPath);
  }
  return CreateAt(dosPath, std::move(hostPath));
}

void AtomicOutputFile::Write(std::string_view bytes) {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "writing", dosPath_, hostPath_);
  const HostError error = WriteFileOn(
      fd_.Get(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), hostPath_);
  if (error != kNoHostError) DiscardAndFail(error);
  // A long file goes to the disk as it is written, not all at its flush.
  written_ += bytes.size();
  if (written_ - writtenBack_ >= kWriteBackStep) StartWritingBack();
}

void AtomicOutputFile::StartWritingBack() noexcept {
  if (written_ == writtenBack_) return;
  StartWriteBack(fd_.Get(), writtenBack_, written_ - writtenBack_);
  writtenBack_ = written_;
}

void AtomicOutputFile::DiscardAndFail(HostError error) {
  Discard();
  FailWithHostError(error, Access::Write, "writing", dosPath_, hostPath_);
}

void AtomicOutputFile::Flush() {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "writing", dosPath_, hostPath_);
  const HostError error = SyncFile(fd_.Get(), hostPath_);
  if (error != kNoHostError) DiscardAndFail(error);
}

void ReplaceFile(std::string_view dosPath, std::string_view bytes) {
  AtomicOutputFile file = AtomicOutputFile::Create(dosPath);
  file.Write(bytes);
  file.Commit();
}

std::string ReadFileBytes(std::string_view dosPath, const std::string& hostPath,
                          std::size_t limit) {
  std::size_t size = 0;
  const FileDescriptor fd = OpenHostFile(hostPath, OpenMode::Read, "opening", dosPath, &size);
  // The size the file had when opened is read straight into the bytes at
  // once; then blocks follow until the end, for a file that has grown since.
  std::string bytes;
  while (bytes.size() < limit) {
    const std::size_t at = bytes.size();
    const std::size_t wanted = std::min(limit - at, at == 0 && size > 0 ? size : kBlockSize);
    bytes.resize(at + wanted);
    const Transferred got =
        ReadFileOn(fd.Get(), reinterpret_cast<std::uint8_t*>(bytes.data() + at), wanted);
    if (got.Error != kNoHostError) {
      FailWithHostError(got.Error, Access::Read, "reading", dosPath, hostPath);
    }
    WatchRead(hostPath, got.Done);
    bytes.resize(at + got.Done);
    if (got.Done < wanted) break;
  }
  return bytes;
}

std::string ReadWholeFile(std::string_view dosPath) {
  return ReadFileBytes(dosPath, ResolvePath(dosPath, "opening"),
                       std::numeric_limits<std::size_t>::max());
}

std::string ReadFileStart(std::string_view dosPath, std::size_t count) {
  const std::string hostPath = ResolvePath(dosPath, "opening");
  const FileDescriptor fd = OpenHostFile(hostPath, OpenMode::Read, "opening", dosPath);
  std::string bytes(count, '\0');
  const Transferred got =
      ReadFileAt(fd.Get(), reinterpret_cast<std::uint8_t*>(bytes.data()), count, 0);
  if (got.Error != kNoHostError) {
    FailWithHostError(got.Error, Access::Read, "reading", dosPath, hostPath);
  }
  WatchRead(hostPath, got.Done);
  if (got.Done < count) FailOnFile(dos_error::kReadPastEnd, "reading", dosPath, hostPath);
  return bytes;
}

std::string ReadWholeRecordFile(std::string_view dosPath, std::size_t recordSize) {
  std::string bytes = ReadWholeFile(dosPath);
  if (recordSize != 0 && bytes.size() % recordSize != 0) {
    FailOnFile(dos_error::kReadPastEnd, "reading", dosPath, ResolvePath(dosPath, "reading"));
  }
  return bytes;
}

}  // namespace vosket
