#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_descriptor.h"
#include "platform/process/run_signals.h"

namespace vosket {

/// True when a directory search with the DOS attribute mask 0x3F finds at
/// least one entry: directories and hidden files count, and "*" and "?" in
/// the last component match as in DOS. A drive that cannot be reached is
/// RunError 3, never an empty drive (see RequireReachableDrive).
bool FileExists(std::string_view dosPath);

struct DirectoryListing;
enum class OpenMode;

/// FileExists for many files of one directory, such as the entries of a file
/// area in its download directory: the directory is listed once, at the
/// first test, and the later tests of names in it are answered from that
/// listing. The answers are those of FileExists.
class DirectorySearch {
 public:
  bool FileExists(std::string_view dosPath);
  /// FileExists(dosDirectory + name), without building that path: a plain
  /// name in a directory already listed costs no allocation.
  bool FileExistsIn(std::string_view dosDirectory, std::string_view name);

 private:
  /// `name` is the last component of the path, `directory` all before it.
  bool Search(std::string_view directory, std::string_view name);

  bool listed_ = false;
  std::string dosDirectory_;
  std::shared_ptr<const DirectoryListing> listing_;
  /// The upper-cased entry name of the last test, kept for its buffer.
  std::string upperName_;
};

/// An existing record file of the BBS, opened for reading and writing without
/// locking (DOS open mode 0x42), so the BBS may have it open too. Every failed
/// operation throws RunError with the DOS number and the file's DOS path.
/// Records are read in blocks of about 64 KiB, so a file read from start to
/// end costs one system call per block; records are written one by one at
/// their place in the file, and a written record is read back as written.
class RecordFile {
 public:
  /// Opens an existing file: 2 when missing, 3 for a missing directory,
  /// 5 when it is a directory or cannot be written, or is read-only (its
  /// owner may not write it, whoever runs).
  static RecordFile Open(std::string_view dosPath, std::size_t recordSize);
  /// Opens an existing file that the program only reads, so that a run needs
  /// no write permission on it; the same errors as Open but the last.
  static RecordFile OpenForReading(std::string_view dosPath, std::size_t recordSize);
  /// Creates the file anew (replacing any file of that name) for writing records.
  static RecordFile Create(std::string_view dosPath, std::size_t recordSize);

  RecordFile(RecordFile&& other) noexcept = default;
  RecordFile& operator=(RecordFile&& other) noexcept = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile() = default;

  /// The file's size divided by the record size, as it was at the opening and
  /// as this file's own writes made it; a partial last record does not count.
  /// RunError 100 where that is more than a std::size_t holds (a file of
  /// small records beyond 4 GiB on a 32-bit host), which reads do not need.
  [[nodiscard]] std::size_t RecordCount() const;
  /// The partial-record check, for a word that takes the file's records as
  /// a whole: RunError 100 at "reading" when the file ended in a partial
  /// record at its opening, as reading that record would be.
  void RequireWholeRecords() const;
  /// Moves to record n (counted from 0).
  void Seek(std::size_t record);
  /// The record number the next read or write uses (RunError 100 beyond
  /// what a std::size_t holds, as RecordCount).
  [[nodiscard]] std::size_t Position() const;
  /// True when no whole record is left to read.
  [[nodiscard]] bool Eof() const;
  /// Reads the record at the position into `record` and moves on; a missing
  /// or short record is RunError 100, and so is a buffer that is not exactly
  /// RecordSize bytes long (nothing is read then).
  void Read(std::span<std::uint8_t> record);
  /// Reads as many whole records from the position as `records` holds and the
  /// file has, at most a block, and moves on; the number of bytes read, 0 at
  /// the end of the file.
  std::size_t ReadSome(std::span<std::uint8_t> records);
  /// Reads the whole records from record `first` on into `records`, which
  /// holds a whole number of them, from the file as it is now; the position
  /// stays as it is, and several threads may read so at once. A record past
  /// the end, and a buffer that is no whole number of records, is RunError
  /// 100, as Read's.
  void ReadAt(std::size_t first, std::span<std::uint8_t> records) const;
  /// Writes `record` at the position and moves on; a buffer that is not
  /// exactly RecordSize bytes long is RunError 101 (nothing is written then).
  void Write(std::span<const std::uint8_t> record);
  /// Reads bytes at `offset` in `record` as the file holds them now; outside it, RunError 100.
  void ReadInRecord(std::size_t record, std::size_t offset, std::span<std::uint8_t> bytes) const;
  /// Writes `bytes` alone at `offset` in `record`, below RecordCount(); else RunError 101.
  void WriteInRecord(std::size_t record, std::size_t offset, std::span<const std::uint8_t> bytes);
  /// Flushes written records to the disk.
  void Flush();
  void Close();

  [[nodiscard]] std::size_t RecordSize() const { return recordSize_; }
  [[nodiscard]] const std::string& DosPath() const { return dosPath_; }

 private:
  RecordFile(FileDescriptor fd, std::string dosPath, std::string hostPath, std::size_t recordSize,
             std::uint64_t size);

  /// How Open and OpenForReading open an existing file, in `mode`.
  static RecordFile OpenExisting(std::string_view dosPath, std::size_t recordSize, OpenMode mode);

  /// Reads the block of records that starts at the position.
  void ReadBlock();
  /// The file offset of `size` bytes at `offset` in record `record`; none outside the record.
  [[nodiscard]] std::optional<std::uint64_t> OffsetInRecord(std::size_t record, std::size_t offset,
                                                            std::size_t size) const;
  /// `records` as a std::size_t, RunError 100 where it does not fit.
  [[nodiscard]] std::size_t CountedRecords(std::uint64_t records) const;

  FileDescriptor fd_;
  std::string dosPath_;
  std::string hostPath_;
  std::size_t recordSize_ = 0;
  /// Record numbers are 64-bit on every host, as the file's size is, so that
  /// a 32-bit one reads a file of more records than its std::size_t counts.
  std::uint64_t position_ = 0;
  std::uint64_t recordCount_ = 0;
  /// Whether the file ended in a partial record at its opening.
  bool partialEnd_ = false;
  /// Records blockFirst_ and following, as last read; empty until the first read.
  std::vector<std::uint8_t> block_;
  std::uint64_t blockFirst_ = 0;
  std::size_t blockRecords_ = 0;
};

/// What ReadRecordsInParts hands on: part `part`'s records from `first` on,
/// whole ones, a block of about 64 KiB at most.
using RecordBlockWork =
    std::function<void(std::size_t part, std::size_t first, std::span<const std::uint8_t> records)>;

/// The number of parts ReadRecordsInParts splits `count` records of
/// `recordSize` bytes into (0 for none).
std::size_t RecordPartCount(std::size_t count, std::size_t recordSize);

/// Reads records [first, first + count) of the file in RecordPartCount parts
/// side by side (RunInParallel): part p covers a run of records that follows
/// part p - 1's, and hands them to work in blocks, in order, one block of
/// memory at a time. An error is that of the lowest part that met one, as a
/// reading from the first record to the last would have met it first.
void ReadRecordsInParts(const RecordFile& file, std::size_t first, std::size_t count,
                        const RecordBlockWork& work);

/// Creates a directory and any missing parents; an existing one is fine.
void MakeDirectory(std::string_view dosPath);

/// Deletes a file; RunError 2 when it is missing.
void DeleteFile(std::string_view dosPath);
/// Renames a file within its file system, replacing the target.
void RenameFile(std::string_view fromDosPath, std::string_view toDosPath);

struct ReplacedFile;

/// A file that the program creates. Its bytes go to a temporary file in the
/// same directory, which Commit flushes and renames over the name; a file that
/// is destroyed uncommitted (a run that stops on an error) removes its
/// temporary file and leaves the previous file of that name untouched. The
/// temporary file has no name until Commit (where the file system allows
/// that), so a run that dies leaves nothing; a named one that a dead run left
/// is removed by the next run that creates a file in that directory. A file
/// that replaces another keeps its owner, group and permissions (never the
/// set-ID and sticky bits; a link in its place is replaced, nothing taken
/// from its target); when the system cannot keep them so that everyone who
/// could read the old file can read the new one, Create is RunError 5, as it
/// is for a read-only file.
class AtomicOutputFile {
 public:
  static AtomicOutputFile Create(std::string_view dosPath);
  /// The same for a host path (see ReplaceHostFile).
  static AtomicOutputFile CreateHost(std::string_view hostPath);

  AtomicOutputFile(AtomicOutputFile&& other) noexcept;
  AtomicOutputFile& operator=(AtomicOutputFile&& other) noexcept;
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;
  ~AtomicOutputFile();

  void Write(std::string_view bytes);
  /// Flushes what was written to the disk; the file's name is not touched yet.
  void Flush();
  /// Flushes the temporary file and puts it in its place; while a
  /// CommitTaker is in use on this thread, hands the file to it instead.
  void Commit();

  /// True once the file has a name of its own (on a file system without
  /// unnamed files, from the start).
  [[nodiscard]] bool HasTemporaryName() const { return !tempPath_.empty(); }
  /// Flushes the files to the disk side by side, each keeping its result
  /// for PutInPlace (a file flushed before is not flushed again); the fault
  /// seam is asked for each in their order. False when it failed one: the
  /// files after that one are not flushed, nor to be put in place.
  static bool FlushSideBySide(std::span<AtomicOutputFile> files) noexcept;
  /// Puts the complete file in its place: flushed (now, unless
  /// FlushSideBySide did it), then renamed over its name or given it. A
  /// failure discards the file and is RunError, as Commit's. The file's
  /// directory joins `directories`, for SyncDirectories.
  void PutInPlace(std::vector<std::string>& directories);
  /// Flushes each directory's renames to the disk, once.
  static void SyncDirectories(std::vector<std::string>& directories) noexcept;

  [[nodiscard]] const std::string& DosPath() const { return dosPath_; }

 private:
  /// `tempPath` and `tempName` are empty for a file that has no name yet.
  AtomicOutputFile(FileDescriptor fd, std::string dosPath, std::string hostPath,
                   std::string tempPath = {}, std::unique_ptr<TemporaryName> tempName = nullptr);
  static AtomicOutputFile CreateAt(std::string_view shownPath, std::string hostPath);
  /// The host's part of CreateAt, once the fault seam has let it: makes the
  /// temporary file, which takes what the host keeps of `replaced` (none
  /// when it replaces no regular file).
  static AtomicOutputFile CreateTemporary(std::string_view shownPath, std::string hostPath,
                                          const ReplacedFile* replaced);
  void Discard() noexcept;
  [[noreturn]] void DiscardAndFail(unsigned long hostError);
  /// Starts the bytes written since the last start on their way to the disk.
  void StartWritingBack() noexcept;
  /// Gives a file that has no name yet a temporary name of its own now.
  void TakeTemporaryName();

  FileDescriptor fd_;
  std::string dosPath_;
  std::string hostPath_;
  /// Empty while the file has no name yet; registered while it has one.
  std::string tempPath_;
  std::unique_ptr<TemporaryName> tempName_;
  /// Bytes written, and of them those started on their way to the disk.
  static constexpr std::uint64_t kWriteBackStep = 1U << 20U;
  std::uint64_t written_ = 0;
  std::uint64_t writtenBack_ = 0;
  /// What FlushSideBySide met: none before it, 0 once on the disk.
  std::optional<unsigned long> flushed_;
};

/// True where a complete file may wait for the run to put it in place
/// later, beside the run's other work; false where each file is put in
/// place at its commit (Windows renames a file only through its own handle).
bool CommitsMayWait();

/// How many files the process may have open at once.
std::size_t OpenFilesAllowed();

/// Writes `bytes` as the whole new content of the file, through AtomicOutputFile.
void ReplaceFile(std::string_view dosPath, std::string_view bytes);

/// The whole content of an existing file (opened shared, as the BBS's files are).
std::string ReadWholeFile(std::string_view dosPath);

// Host paths, as the user types them to the tools that work on host folders
// (the bulletin preview): no drive letters and no DOS lookup; messages show
// the path as given. Failures are RunErrors as above.

/// The first `limit` bytes of an existing host file (all of a shorter one).
std::string ReadWholeHostFile(std::string_view hostPath, std::size_t limit);
/// Creates a host directory and any missing parents; an existing one is fine.
void MakeHostDirectory(std::string_view hostPath);
/// Writes `bytes` as the whole new content of a host file, through AtomicOutputFile.
void ReplaceHostFile(std::string_view hostPath, std::string_view bytes);
/// The whole content of an existing file of `recordSize`-byte records; a
/// partial record at its end is RunError 100, as reading it would be.
std::string ReadWholeRecordFile(std::string_view dosPath, std::size_t recordSize);

/// The first `count` bytes of an existing file, opened for reading only; a
/// shorter file is RunError 100.
std::string ReadFileStart(std::string_view dosPath, std::size_t count);

}  // namespace vosket
