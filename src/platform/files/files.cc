// The record files and the safely replaced files as every host has them;
// files_posix.cc and files_windows.cc make the system calls.

#include "platform/files/files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/commit_taker.h"
#include "platform/files/directory_listing.h"
#include "platform/files/fault_seam.h"
#include "platform/files/files_shared.h"
#include "platform/files/io_watch.h"
#include "platform/files/released_files.h"
#include "platform/files/temporary_files.h"
#include "platform/paths/dos_path.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"

namespace vosket {

namespace {

/// The records of one block of a read in parts.
std::size_t BlockRecords(std::size_t recordSize) {
  return std::max<std::size_t>(1, kBlockSize / recordSize);
}

/// The byte offset of a record; none when it does not fit a file offset.
std::optional<std::uint64_t> RecordOffset(std::uint64_t record, std::size_t recordSize) {
  if (recordSize != 0 && record > std::numeric_limits<std::uint64_t>::max() / recordSize) {
    return std::nullopt;
  }
  const std::uint64_t offset = record * recordSize;
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return offset;
}

/// Set while a HostPathsShown lives on this thread.
thread_local bool gShowingHostPaths = false;

/// A disk that fills up takes the first half of a write that makes a file
/// longer; a full disk that the fault seam stands for does the same.
void WriteFirstHalf(int fd, const std::uint8_t* bytes, std::size_t size, std::uint64_t offset,
                    HostError error) {
  std::uint64_t fileSize = 0;
  if (error == kDiskFull && SizeOfFile(fd, fileSize) == kNoHostError && offset + size > fileSize) {
    [[maybe_unused]] const HostError written = WriteAllAt(fd, bytes, size / 2, offset);
  }
}

/// Writes `bytes` as the whole content of `file` and commits it.
void WriteWhole(AtomicOutputFile file, std::string_view bytes) {
  file.Write(bytes);
  file.Commit();
}

}  // namespace

HostPathsShown::HostPathsShown() : shownBefore_(std::exchange(gShowingHostPaths, true)) {}

HostPathsShown::~HostPathsShown() { gShowingHostPaths = shownBefore_; }

bool ShowingHostPaths() { return gShowingHostPaths; }

FileDescriptor OpenHostFile(const std::string& hostPath, OpenMode mode, std::string_view doing,
                            std::string_view dosPath, std::uint64_t* size) {
  if (mode == OpenMode::Create) {
    if (const std::optional<HostError> injected = InjectedFault(FileOperation::Create, hostPath)) {
      FailWithHostError(*injected, Access::Open, doing, dosPath, hostPath);
    }
  }
  return OpenRegularFile(hostPath, mode, doing, dosPath, size);
}

HostError WriteToFile(int fd, const std::uint8_t* bytes, std::size_t size,
                      std::optional<std::uint64_t> offset, const std::string& hostPath) {
  if (const std::optional<HostError> injected = InjectedFault(FileOperation::Write, hostPath)) {
    std::uint64_t at = offset.value_or(0);
    if (offset || PositionOfFile(fd, at) == kNoHostError) {
      WriteFirstHalf(fd, bytes, size, at, *injected);
    }
    return *injected;
  }
  return offset ? WriteAllAt(fd, bytes, size, *offset) : WriteAllOn(fd, bytes, size);
}

HostError CloseFile(FileDescriptor& fd, const std::string& hostPath) {
  if (fd.IsOpen()) {
    if (const std::optional<HostError> injected = InjectedFault(FileOperation::Close, hostPath)) {
      fd.Close();
      return *injected;
    }
  }
  return CloseOpenFile(fd);
}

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
                       std::size_t recordSize, std::uint64_t size)
    : fd_(std::move(fd)),
      dosPath_(std::move(dosPath)),
      hostPath_(std::move(hostPath)),
      recordSize_(recordSize),
      recordCount_(recordSize == 0 ? 0 : size / recordSize),
      partialEnd_(recordSize != 0 && size % recordSize != 0) {}

RecordFile RecordFile::Open(std::string_view dosPath, std::size_t recordSize) {
  return OpenExisting(dosPath, recordSize, OpenMode::ReadWrite);
}

RecordFile RecordFile::OpenForReading(std::string_view dosPath, std::size_t recordSize) {
  return OpenExisting(dosPath, recordSize, OpenMode::Read);
}

RecordFile RecordFile::OpenExisting(std::string_view dosPath, std::size_t recordSize,
                                    OpenMode mode) {
  std::string hostPath = ResolvePath(dosPath, "opening");
  std::uint64_t size = 0;
  FileDescriptor fd = OpenHostFile(hostPath, mode, "opening", dosPath, &size);
  return RecordFile(std::move(fd), std::string(dosPath), std::move(hostPath), recordSize, size);
}

RecordFile RecordFile::Create(std::string_view dosPath, std::size_t recordSize) {
  std::string hostPath = ResolvePath(dosPath, "creating");
  FileDescriptor fd = OpenHostFile(hostPath, OpenMode::Create, "creating", dosPath);
  return RecordFile(std::move(fd), std::string(dosPath), std::move(hostPath), recordSize, 0);
}

std::size_t RecordFile::RecordCount() const {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "reading", dosPath_, hostPath_);
  return CountedRecords(recordCount_);
}

void RecordFile::RequireWholeRecords() const {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "reading", dosPath_, hostPath_);
  if (partialEnd_) FailOnFile(dos_error::kReadPastEnd, "reading", dosPath_, hostPath_);
}

std::size_t RecordFile::Position() const { return CountedRecords(position_); }

std::size_t RecordFile::CountedRecords(std::uint64_t records) const {
  if (records > std::numeric_limits<std::size_t>::max()) {
    FailOnFile(dos_error::kReadPastEnd, "reading",
               dosPath_ + " (more records than this 32-bit host can number)", hostPath_);
  }
  return static_cast<std::size_t>(records);
}

void RecordFile::Seek(std::size_t record) {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "seeking in", dosPath_, hostPath_);
  position_ = record;
}

bool RecordFile::Eof() const {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "reading", dosPath_, hostPath_);
  return position_ >= recordCount_;
}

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
    std::uint64_t size = 0;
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
  const auto wanted = static_cast<std::size_t>(
      std::min<std::uint64_t>(BlockRecords(recordSize_), recordCount_ - position_));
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
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(
      blockRecords_ - (position_ - blockFirst_), records.size() / recordSize_));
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
  std::uint64_t before = 0;
  const bool sized = SizeOfFile(fd_.Get(), before) == kNoHostError;
  const HostError error = WriteToFile(fd_.Get(), record.data(), record.size(), offset, hostPath_);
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

std::optional<std::uint64_t> RecordFile::OffsetInRecord(std::size_t record, std::size_t offset,
                                                        std::size_t size) const {
  if (offset > recordSize_ || size > recordSize_ - offset) return std::nullopt;
  const std::optional<std::uint64_t> start = RecordOffset(record, recordSize_);
  constexpr auto kLast = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (!start || *start > kLast - recordSize_) return std::nullopt;
  return *start + offset;
}

void RecordFile::ReadInRecord(std::size_t record, std::size_t offset,
                              std::span<std::uint8_t> bytes) const {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "reading", dosPath_, hostPath_);
  const std::optional<std::uint64_t> at = OffsetInRecord(record, offset, bytes.size());
  if (!at) FailOnFile(dos_error::kReadPastEnd, "reading", dosPath_, hostPath_);
  const Transferred got = ReadFileAt(fd_.Get(), bytes.data(), bytes.size(), *at);
  if (got.Error != kNoHostError) {
    FailWithHostError(got.Error, Access::Read, "reading", dosPath_, hostPath_);
  }
  if (got.Done < bytes.size()) FailOnFile(dos_error::kReadPastEnd, "reading", dosPath_, hostPath_);
}

void RecordFile::WriteInRecord(std::size_t record, std::size_t offset,
                               std::span<const std::uint8_t> bytes) {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "writing", dosPath_, hostPath_);
  const std::optional<std::uint64_t> at = OffsetInRecord(record, offset, bytes.size());
  // Only a whole record of the file is written into, never past its end.
  if (!at || record >= recordCount_) {
    FailOnFile(dos_error::kDiskWrite, "writing", dosPath_, hostPath_);
  }
  const HostError error = WriteToFile(fd_.Get(), bytes.data(), bytes.size(), at, hostPath_);
  if (error != kNoHostError)
    FailWithHostError(error, Access::Write, "writing", dosPath_, hostPath_);
  // The block read before keeps up with what was written into it.
  if (record >= blockFirst_ && record - blockFirst_ < blockRecords_) {
    std::copy(bytes.begin(), bytes.end(),
              block_.begin() +
                  static_cast<std::ptrdiff_t>((record - blockFirst_) * recordSize_ + offset));
  }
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
  // One part to a thread: each part is a stream of reads from its own place
  // in the file, and with the file not in the cache more streams than
  // threads have the disk go from one place to another (at 65,535 users, 60
  // parts on 15 threads took twice as long as 15 to read USERS.DAT from the
  // disk, and longer from the cache too).
  const std::size_t blocks = (count + BlockRecords(recordSize) - 1) / BlockRecords(recordSize);
  return std::min<std::size_t>(blocks, std::size_t{WorkThreads()});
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
                                   std::string tempPath, std::unique_ptr<TemporaryName> tempName)
    : fd_(std::move(fd)),
      dosPath_(std::move(dosPath)),
      hostPath_(std::move(hostPath)),
      tempPath_(std::move(tempPath)),
      tempName_(std::move(tempName)) {}

AtomicOutputFile::AtomicOutputFile(AtomicOutputFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      dosPath_(std::move(other.dosPath_)),
      hostPath_(std::move(other.hostPath_)),
      tempPath_(std::exchange(other.tempPath_, {})),
      tempName_(std::move(other.tempName_)),
      written_(std::exchange(other.written_, 0)),
      writtenBack_(std::exchange(other.writtenBack_, 0)),
      flushed_(std::exchange(other.flushed_, std::nullopt)) {}

AtomicOutputFile& AtomicOutputFile::operator=(AtomicOutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::move(other.fd_);
    dosPath_ = std::move(other.dosPath_);
    hostPath_ = std::move(other.hostPath_);
    tempPath_ = std::exchange(other.tempPath_, {});
    tempName_ = std::move(other.tempName_);
    written_ = std::exchange(other.written_, 0);
    writtenBack_ = std::exchange(other.writtenBack_, 0);
    flushed_ = std::exchange(other.flushed_, std::nullopt);
  }
  return *this;
}

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

void AtomicOutputFile::Discard() noexcept {
  // Only this run's own file goes, never one that has taken its name since.
  if (!tempPath_.empty()) RemoveTemporary(fd_.Get(), tempPath_);
  tempPath_.clear();
  tempName_.reset();
  fd_.Close();
}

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

AtomicOutputFile AtomicOutputFile::CreateAt(std::string_view dosPath, std::string hostPath) {
  const std::string name = HostFileName(hostPath);
  if (name.empty() || name == "." || name == "..") {
    FailOnFile(dos_error::kAccessDenied, "creating", dosPath, hostPath);
  }
  const std::optional<ReplacedFile> replaced = FileToReplace(dosPath, hostPath);
  RemoveStaleTemporaries(ParentOf(hostPath));
  if (const std::optional<HostError> injected = InjectedFault(FileOperation::Create, hostPath)) {
    FailWithHostError(*injected, Access::Open, "creating", dosPath, hostPath);
  }
  return CreateTemporary(dosPath, std::move(hostPath), replaced ? &*replaced : nullptr);
}

void AtomicOutputFile::Write(std::string_view bytes) {
  if (!fd_.IsOpen()) FailOnFile(dos_error::kFileNotOpen, "writing", dosPath_, hostPath_);
  const HostError error =
      WriteToFile(fd_.Get(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                  std::nullopt, hostPath_);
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

void AtomicOutputFile::Commit() {
  if (CommitTaker* taker = CommitTaker::Current(); taker != nullptr) {
    // On its way to the disk while it waits for its flush.
    StartWritingBack();
    taker->Take(std::move(*this));
    return;
  }
  std::vector<std::string> directories;
  PutInPlace(directories);
  SyncDirectories(directories);
}

bool AtomicOutputFile::FlushSideBySide(std::span<AtomicOutputFile> files) noexcept {
  // The seam is asked here, on the calling thread, in the files' order.
  std::size_t end = 0;
  bool stopped = false;
  while (end < files.size() && !stopped) {
    AtomicOutputFile& file = files[end++];
    if (file.flushed_) continue;
    if (const std::optional<HostError> injected =
            InjectedFault(FileOperation::Flush, file.hostPath_)) {
      file.flushed_ = *injected;
      stopped = true;
    }
  }
  RunInParallel(end, [&](std::size_t at) {
    AtomicOutputFile& file = files[at];
    if (!file.flushed_) file.flushed_ = SyncOpenFile(file.fd_.Get());
  });
  return !stopped;
}

void AtomicOutputFile::PutInPlace(std::vector<std::string>& directories) {
  if (!flushed_) {
    Flush();
  } else if (*flushed_ != kNoHostError) {
    DiscardAndFail(*flushed_);
  }
  // A listing kept of the directory takes in the names this commit gives and
  // takes; an unnamed file is the run's own to learn the file system's times by.
  ListingChange change(hostPath_, tempPath_.empty() ? fd_.Get() : -1);
  // A file named from the start stays open, and so locked, until it has its
  // name: no other run removes a locked file, so the name that is renamed is
  // this run's own.
  if (!tempPath_.empty() && !RenamesOwnFile(fd_.Get(), tempPath_)) {
    tempPath_.clear();
    Discard();
    FailOnFile(dos_error::kAccessDenied, "writing",
               dosPath_ + " (another run has taken its temporary file)", hostPath_);
  }
  FileDescriptor replaced;
  const bool replacing = HoldReplaced(hostPath_, replaced);
  if (const std::optional<HostError> injected = InjectedFault(FileOperation::Rename, hostPath_)) {
    DiscardAndFail(*injected);
  }
  // A file that has no name yet and replaces none takes its own at once, so
  // that nothing of it ever stands under another name, not even after a kill.
  bool inPlace = false;
  if (tempPath_.empty() && !replacing) {
    const HostError error = LinkUnnamedAs(fd_.Get(), hostPath_);
    inPlace = error == kNoHostError;
    if (!inPlace && error != kNameTaken) DiscardAndFail(error);
    // A file that has taken the name meanwhile is replaced as any other.
    if (!inPlace) HoldReplaced(hostPath_, replaced);
  }
  if (!inPlace) {
    // One that replaces a file takes a temporary name right before the
    // rename: the shortest time it can stand under a name of its own.
    if (tempPath_.empty()) TakeTemporaryName();
    const HostError error = RenameTemporary(fd_.Get(), tempPath_, hostPath_);
    if (error != kNoHostError) DiscardAndFail(error);
  }
  if (inPlace) {
    change.Done({hostPath_});
  } else {
    change.Done({tempPath_, hostPath_});
  }
  if (replaced.IsOpen()) CloseLater(std::move(replaced));
  tempPath_.clear();
  tempName_.reset();
  CloseFileOrFail(fd_, dosPath_, hostPath_);
  NoteDirectory(directories, ParentOf(hostPath_));
}

void AtomicOutputFile::TakeTemporaryName() {
  std::string path = RandomTemporaryPath(hostPath_);
  if (const std::optional<HostError> injected = InjectedFault(FileOperation::Create, path)) {
    DiscardAndFail(*injected);
  }
  HostError error = kNoHostError;
  std::optional<NamedTemporary> linked = MakeTemporaryName(
      std::move(path), hostPath_,
      [&](const std::string& name, HostError& failed) {
        failed = LinkUnnamedAs(fd_.Get(), name);
        return failed == kNoHostError ? fd_.Get() : -1;
      },
      error);
  if (!linked) DiscardAndFail(error);
  tempPath_ = std::move(linked->Path);
  tempName_ = std::move(linked->Registered);
}

void AtomicOutputFile::SyncDirectories(std::vector<std::string>& directories) noexcept {
  for (const std::string& directory : std::exchange(directories, {})) SyncHostDirectory(directory);
}

HostError SyncFile(int fd, const std::string& hostPath) {
  if (const std::optional<HostError> injected = InjectedFault(FileOperation::Flush, hostPath)) {
    return *injected;
  }
  return SyncOpenFile(fd);
}

void NoteDirectory(std::vector<std::string>& directories, const std::string& directory) {
  if (std::find(directories.begin(), directories.end(), directory) == directories.end()) {
    directories.push_back(directory);
  }
}

AtomicOutputFile AtomicOutputFile::CreateHost(std::string_view hostPath) {
  const HostPathsShown shown;
  return CreateAt(hostPath, std::string(hostPath));
}

void MakeDirectoryAt(std::string_view dosPath, const std::string& hostPath) {
  for (const std::size_t end : FolderEnds(hostPath)) {
    const std::string folder = hostPath.substr(0, end);
    const std::optional<HostError> injected = InjectedFault(FileOperation::Create, folder);
    HostError error = injected.value_or(kNoHostError);
    if (!injected) {
      ListingChange made(folder);
      error = MakeOneDirectory(folder);
      made.Done({folder});
    }
    if (error == kNoHostError) continue;
    if (MayBeTaken(error)) {
      if (HostFolderExists(folder)) continue;
      // A file in the way: as the last name it is taken, above that the path is wrong.
      if (HostEntryExists(folder)) {
        FailOnFile(end == hostPath.size() ? dos_error::kAccessDenied : dos_error::kPathNotFound,
                   "creating", dosPath, folder);
      }
    }
    FailWithHostError(error, Access::Open, "creating", dosPath, folder);
  }
}

void MakeDirectory(std::string_view dosPath) {
  MakeDirectoryAt(dosPath, ResolvePath(dosPath, "creating"));
}

void MakeHostDirectory(std::string_view hostPath) {
  const HostPathsShown shown;
  MakeDirectoryAt(hostPath, std::string(hostPath));
}

void DeleteFile(std::string_view dosPath) {
  const std::string hostPath = ResolvePath(dosPath, "deleting");
  const std::optional<HostError> injected = InjectedFault(FileOperation::Delete, hostPath);
  HostError error = injected.value_or(kNoHostError);
  if (!injected) {
    ListingChange deleted(hostPath);
    error = DeleteHostFile(hostPath);
    deleted.Done({hostPath});
  }
  if (error != kNoHostError) FailWithHostError(error, Access::Open, "deleting", dosPath, hostPath);
}

void RenameFile(std::string_view fromDosPath, std::string_view toDosPath) {
  const std::string doing = "renaming " + std::string(fromDosPath) + " to";
  const std::string fromHostPath = ResolvePath(fromDosPath, "renaming");
  const std::string toHostPath = ResolvePath(toDosPath, doing);
  const std::optional<HostError> injected = InjectedFault(FileOperation::Rename, toHostPath);
  HostError error = injected.value_or(kNoHostError);
  if (!injected) {
    ListingChange from(fromHostPath);
    ListingChange to(toHostPath);
    error = RenameHostFile(fromHostPath, toHostPath);
    from.Done({fromHostPath});
    to.Done({toHostPath});
  }
  if (error != kNoHostError) FailToRename(error, doing, toDosPath, fromHostPath, toHostPath);
}

void ReplaceFile(std::string_view dosPath, std::string_view bytes) {
  WriteWhole(AtomicOutputFile::Create(dosPath), bytes);
}

void ReplaceHostFile(std::string_view hostPath, std::string_view bytes) {
  const HostPathsShown shown;
  WriteWhole(AtomicOutputFile::CreateHost(hostPath), bytes);
}

std::string ReadFileBytes(std::string_view dosPath, const std::string& hostPath,
                          std::size_t limit) {
  std::uint64_t size = 0;
  const FileDescriptor fd = OpenHostFile(hostPath, OpenMode::Read, "opening", dosPath, &size);
  // The size the file had when opened is read straight into the bytes at
  // once; then blocks follow until the end, for a file that has grown since.
  std::string bytes;
  while (bytes.size() < limit) {
    const std::size_t at = bytes.size();
    const auto wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(limit - at, at == 0 && size > 0 ? size : kBlockSize));
    // A file that no string can hold is out of memory, as on a host whose
    // memory runs out first (a 32-bit one, a file beyond 2 GiB).
    if (wanted > bytes.max_size() - at) throw std::bad_alloc();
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

std::string ReadWholeHostFile(std::string_view hostPath, std::size_t limit) {
  const HostPathsShown shown;
  return ReadFileBytes(hostPath, std::string(hostPath), limit);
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
