/*
 * Checks record files against real files in a temporary directory: each test writes known bytes,
 * runs the file operations on them and compares the data, the error or the bytes left on disk.
 * Failures are caught with ErrorOf, which hands back the RunError, so that its DOS code, the place
 * it names and at times its host path can be compared. Several tests change a file while a
 * RecordFile has it open, to tell what is fixed at the opening from what is read afresh. The tests
 * on parts run once for each thread count, and their callbacks may run on several threads at once,
 * so what they share is locked or atomic.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/fault_seam.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "support/fault_plan.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::TempDirectory;

/// The host path of `relative` (written with "/") inside the test's
/// directory, in the host's own spelling, as a RunError names it.
std::string HostPathIn(const TempDirectory& dir, std::string relative) {
  // The separators are changed here because joining paths keeps those already inside `relative`:
  // on Windows "DATA/USERS.DAT" would keep its slash, and the comparison with the error's path
  // would fail.
  for (char& c : relative) {
    if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
  }
  return (dir.Path() / relative).string();
}

// The folders and files made first give each case its own reason to fail: a directory stands where
// a file is wanted, the name is missing from a folder that exists, the folder itself is missing,
// or a plain file is used as a folder.
TEST(RecordFile, OpenErrorsFollowDos) {
  TempDirectory dir(true);
  std::filesystem::create_directories(dir.Path() / "DATA" / "USERS.DAT");
  dir.WriteFile("DATA/KORVANTA.DAT", "k");
  const struct {
    const char* dos;
    int code;
    const char* host;
  } cases[] = {
      {"DATA\\USERS.DAT", dos_error::kAccessDenied, "DATA/USERS.DAT"},
      {"DATA\\HISTORY.DAT", dos_error::kFileNotFound, "DATA/HISTORY.DAT"},
      {"NODATA\\HISTORY.DAT", dos_error::kPathNotFound, "NODATA/HISTORY.DAT"},
      {"DATA\\KORVANTA.DAT\\X", dos_error::kPathNotFound, "DATA/KORVANTA.DAT/X"},
  };
  for (const auto& c : cases) {
    const RunError error = ErrorOf([&] { RecordFile::Open(c.dos, 4); });
    EXPECT_EQ(error.Code, c.code) << c.dos;
    EXPECT_EQ(error.Place, std::string("opening ") + c.dos);
    EXPECT_EQ(error.HostPath, HostPathIn(dir, c.host)) << c.dos;
  }
}

// Reading in parts on several threads gives every record once, at its number,
// as reading one record after another does; records of 1,018 bytes do not
// divide a block evenly, and the partial record at the end is never read.
class RecordsInParts : public ::testing::TestWithParam<unsigned> {
 protected:
  // TearDown also runs when a fatal assertion ends the test early, so the thread count of one case
  // does not stay set for the tests after it.
  void TearDown() override { SetWorkThreads(0); }
};

TEST_P(RecordsInParts, EveryRecordOnceAtItsNumberAsReadOneByOne) {
  SetWorkThreads(GetParam());
  // A block of 65536 bytes holds 64 such records (65152 bytes) with 384 bytes to spare, so a block
  // cut at its full size would split a record.
  constexpr std::size_t kSize = 1018;
  constexpr std::size_t kRecords = 700;
  TempDirectory dir(true);
  const std::string bytes = testing::NumberedRecords(kSize, kRecords);
  dir.WriteFile("USERS.DAT", bytes + "partial");
  RecordFile file = RecordFile::Open("USERS.DAT", kSize);
  // The plain reading is the reference for the reading in parts. It must end after 700 records
  // although 7 more bytes follow them.
  std::vector<std::string> oneByOne;
  std::vector<std::uint8_t> record(kSize);
  while (!file.Eof()) {
    file.Read(record);
    oneByOne.emplace_back(record.begin(), record.end());
  }
  ASSERT_EQ(oneByOne.size(), kRecords);

  // The whole file, a start that is no multiple of 64 records, and the last record alone, which
  // leaves work for one part however many threads there are.
  for (const std::size_t first : {std::size_t{0}, std::size_t{2}, std::size_t{699}}) {
    // A position that no reading in parts would leave by chance; it must still be 5 afterwards, as
    // the parts read without moving it.
    file.Seek(5);
    const std::size_t count = kRecords - first;
    const std::size_t parts = RecordPartCount(count, kSize);
    std::vector<std::string> seen(kRecords);
    // Each part's blocks in order: the next record it expects.
    std::vector<std::size_t> partNext(parts, 0);
    // kRecords stands for "no block yet": it is one more than the highest record number, so no
    // block can start there.
    std::vector<std::size_t> partFirst(parts, kRecords);
    std::mutex guard;
    ReadRecordsInParts(file, first, count,
                       [&](std::size_t part, std::size_t at, std::span<const std::uint8_t> block) {
                         // The callback may run on several threads, and `seen`, `partNext` and
                         // `partFirst` are shared by them all.
                         const std::scoped_lock lock(guard);
                         // A fatal assertion in a lambda leaves only that call, not the test. That
                         // is enough here to keep a wrong part number from indexing past the
                         // vectors.
                         ASSERT_LT(part, parts);
                         EXPECT_LE(block.size(), std::size_t{65536});
                         ASSERT_EQ(block.size() % kSize, 0U);
                         if (partFirst[part] == kRecords) partFirst[part] = at;
                         // Zero means that the part has had no block, as each block moves the
                         // value past its last record. After a block of 64 records at 128, the
                         // part's next one must start at 192.
                         EXPECT_TRUE(partNext[part] == 0 || partNext[part] == at) << part;
                         partNext[part] = at + block.size() / kSize;
                         for (std::size_t n = 0; n < block.size() / kSize; ++n) {
                           // A record is 1018 bytes long and so never empty once stored; text
                           // already there means that the record was delivered twice.
                           EXPECT_TRUE(seen[at + n].empty()) << at + n;
                           seen[at + n].assign(
                               block.begin() + static_cast<std::ptrdiff_t>(n * kSize),
                               block.begin() + static_cast<std::ptrdiff_t>((n + 1) * kSize));
                         }
                       });
    for (std::size_t n = 0; n < kRecords; ++n) {
      // Records before `first` must stay empty, which shows that no part reads ahead of the range
      // asked for.
      EXPECT_EQ(seen[n], n < first ? std::string() : oneByOne[n]) << first << ": record " << n;
    }
    // The parts follow one another in record order.
    for (std::size_t part = 1; part < parts; ++part) {
      if (partFirst[part] != kRecords) {
        EXPECT_EQ(partFirst[part], partNext[part - 1]) << part;
      }
    }
    // A part to a thread, each of whole blocks of 64 records.
    EXPECT_EQ(parts, std::min<std::size_t>(GetParam(), (count + 63) / 64)) << first;
    EXPECT_EQ(file.Position(), 5U);
  }
}

// These counts serve both TEST_P tests of the fixture, the one on the file cut short included. 11
// blocks divide evenly by neither 3 nor 8, so the parts cannot all be of one size.
INSTANTIATE_TEST_SUITE_P(Threads, RecordsInParts, ::testing::Values(1U, 3U, 8U));

// The file holds three whole records and two bytes of a fourth.
TEST(RecordFile, ReadAtPastTheEndOrOfNoWholeRecordsIsReadPastEnd) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/USERS.DAT", "AAAABBBBCCCCDD");
  const RecordFile file = RecordFile::Open("DATA\\USERS.DAT", 4);
  std::vector<std::uint8_t> two(8);
  file.ReadAt(1, two);
  EXPECT_EQ(std::string(two.begin(), two.end()), "BBBBCCCC");
  struct Case {
    std::size_t first;
    std::size_t bytes;
  };
  // In order: a range whose second record is the partial one, the partial record itself, a record
  // far past the end, a buffer of one and a half records, and one shorter than a record. The last
  // two fail though the file has the bytes.
  for (const Case& c : {Case{2, 8}, Case{3, 4}, Case{1000, 4}, Case{0, 6}, Case{0, 3}}) {
    std::vector<std::uint8_t> buffer(c.bytes);
    const RunError error = ErrorOf([&] { file.ReadAt(c.first, buffer); });
    EXPECT_EQ(error.Code, dos_error::kReadPastEnd) << c.first << " " << c.bytes;
    // 22 is the length of "reading DATA\USERS.DAT"; a note after the name is allowed.
    EXPECT_EQ(error.Place.substr(0, 22), "reading DATA\\USERS.DAT") << c.first << " " << c.bytes;
    EXPECT_EQ(error.HostPath, HostPathIn(dir, "DATA/USERS.DAT"));
  }
}

// The span only points into `text`, so the text must outlive it; the string literals passed here
// do.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(RecordFile, BytesInsideARecordAreReadAsTheFileHoldsThemAndWrittenAlone) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/FILES.DIR", "AAAABBBBCCCC");
  RecordFile file = RecordFile::Open("DATA\\FILES.DIR", 4);
  file.RequireWholeRecords();
  std::vector<std::uint8_t> record(4);
  // Reading record 0 brings in the block with the old record 1, so the "bb" expected below can
  // only come from the file itself.
  file.Read(record);
  // Another program changes record 1 after the block was read.
  {
    // Opening with both in and out keeps the contents, where out alone would empty the file. Byte
    // 5 is the second byte of record 1 (1 * 4 + 1), and the end of the scope closes the stream,
    // which writes the change out before the next read.
    std::fstream other(dir.Path() / "DATA" / "FILES.DIR", std::ios::in | std::ios::out);
    other.seekp(5);
    other << "bb";
  }
  std::vector<std::uint8_t> two(2);
  file.ReadInRecord(1, 1, two);
  EXPECT_EQ(std::string(two.begin(), two.end()), "bb");
  // These writes go to byte 7 (1 * 4 + 3) and to bytes 8 and 9. Byte 4 stays "B" and bytes 10 and
  // 11 stay "CC", so nothing around the bytes given is rewritten.
  file.WriteInRecord(1, 3, BytesOf("x"));
  file.WriteInRecord(2, 0, BytesOf("cc"));
  EXPECT_EQ(dir.ReadFile("DATA/FILES.DIR"), "AAAABbbxccCC");
  // A record read again from the block shows what was written into it.
  file.Seek(2);
  file.Read(record);
  EXPECT_EQ(std::string(record.begin(), record.end()), "ccCC");

  struct Case {
    std::size_t record;
    std::size_t offset;
    std::size_t size;
  };
  // The second and third cases name bytes that the file has, but in the next record: a range must
  // end within the record it starts in.
  for (const Case& c : {Case{3, 0, 1}, Case{0, 3, 2}, Case{0, 4, 1}, Case{1000, 0, 4}}) {
    // The "z" would show in the file if a refused write had put down even one byte.
    std::vector<std::uint8_t> buffer(c.size, 'z');
    const RunError read = ErrorOf([&] { file.ReadInRecord(c.record, c.offset, buffer); });
    EXPECT_EQ(read.Code, dos_error::kReadPastEnd) << c.record << " " << c.offset;
    EXPECT_EQ(read.Place, "reading DATA\\FILES.DIR");
    const RunError written = ErrorOf([&] { file.WriteInRecord(c.record, c.offset, buffer); });
    EXPECT_EQ(written.Code, dos_error::kDiskWrite) << c.record << " " << c.offset;
    EXPECT_EQ(written.Place, "writing DATA\\FILES.DIR");
  }
  EXPECT_EQ(dir.ReadFile("DATA/FILES.DIR"), "AAAABbbxccCC");
  // A record added since the opening is read, but not written into.
  {
    std::ofstream other(dir.Path() / "DATA" / "FILES.DIR", std::ios::app);
    other << "DDDD";
  }
  file.ReadInRecord(3, 0, two);
  EXPECT_EQ(std::string(two.begin(), two.end()), "DD");
  EXPECT_EQ(ErrorOf([&] { file.WriteInRecord(3, 0, BytesOf("d")); }).Code, dos_error::kDiskWrite);
  EXPECT_EQ(dir.ReadFile("DATA/FILES.DIR"), "AAAABbbxccCCDDDD");
}

TEST(RecordFile, WritingInsideARecordAsksTheFaultSeam) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/FILES.DIR", "AAAABBBB");
  RecordFile file = RecordFile::Open("DATA\\FILES.DIR", 4);
  file.RequireWholeRecords();
  for (const FileOperation operation : {FileOperation::Write, FileOperation::Flush}) {
    // The seam counts operations: the write is the first and the flush the second. Each round has
    // its own seam, so the count starts again.
    const testing::NthOperationFails seam(operation == FileOperation::Write ? 1 : 2,
                                          dos_error::kDiskWrite);
    const RunError error = ErrorOf([&] {
      file.WriteInRecord(1, 0, BytesOf("b"));
      file.Flush();
    });
    EXPECT_EQ(error.Code, dos_error::kDiskWrite);
    EXPECT_EQ(error.Place, "writing DATA\\FILES.DIR");
    ASSERT_TRUE(seam.Failed());
    EXPECT_TRUE(seam.Failed()->starts_with(testing::OperationName(operation) + " ") &&
                seam.Failed()->ends_with("FILES.DIR"))
        << *seam.Failed();
  }
  // In the second round the write goes through and only the flush fails, so the new byte stays in
  // the file.
  EXPECT_EQ(dir.ReadFile("DATA/FILES.DIR"), "AAAAbBBB");
}

TEST(RecordFile, AppendOnAFullDiskLeavesNoPartOfTheRecord) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/SHORTMSG.DAT", "AAAABBBB");
  RecordFile file = RecordFile::Open("DATA\\SHORTMSG.DAT", 4);
  file.Seek(file.RecordCount());
  {
    // The disk takes the first half of the record, then is full.
    const testing::NthOperationFails fullDisk(1, dos_error::kDiskWrite);
    EXPECT_EQ(ErrorOf([&] { file.Write(BytesOf("CCCC")); }).Code, dos_error::kDiskWrite);
  }
  EXPECT_EQ(dir.ReadFile("DATA/SHORTMSG.DAT"), "AAAABBBB");
}

TEST(RecordFile, RequireWholeRecordsRefusesAPartialLastRecordAtTheOpening) {
  TempDirectory dir(true);
  struct Case {
    std::string_view bytes;
    std::size_t recordSize;
    bool partial;
    std::size_t records;
  };
  // An empty file has no partial record, and with records of one byte no file can have one.
  for (const Case& c : {Case{"AAAABB", 4, true, 1}, Case{"A", 4, true, 0}, Case{"", 4, false, 0},
                        Case{"AAAABBBB", 4, false, 2}, Case{"AAAABBB", 1, false, 7}}) {
    dir.WriteFile("DATA/FILES.DIR", std::string(c.bytes));
    for (const bool readOnly : {false, true}) {
      const RecordFile file = readOnly ? RecordFile::OpenForReading("DATA\\FILES.DIR", c.recordSize)
                                       : RecordFile::Open("DATA\\FILES.DIR", c.recordSize);
      // The whole records are counted either way; the check alone refuses the rest.
      EXPECT_EQ(file.RecordCount(), c.records) << c.bytes;
      if (!c.partial) {
        EXPECT_NO_THROW(file.RequireWholeRecords()) << c.bytes;
        continue;
      }
      const RunError error = ErrorOf([&] { file.RequireWholeRecords(); });
      EXPECT_EQ(error.Code, dos_error::kReadPastEnd) << c.bytes;
      EXPECT_EQ(error.Place, "reading DATA\\FILES.DIR") << c.bytes;
      EXPECT_EQ(error.HostPath, HostPathIn(dir, "DATA/FILES.DIR")) << c.bytes;
    }
  }
  // The file as it was at the opening counts: the BBS completing the record
  // afterwards does not change the answer.
  dir.WriteFile("DATA/FILES.DIR", "AAAABB");
  RecordFile partial = RecordFile::Open("DATA\\FILES.DIR", 4);
  {
    std::ofstream other(dir.Path() / "DATA" / "FILES.DIR", std::ios::app);
    other << "BB";
  }
  EXPECT_EQ(ErrorOf([&] { partial.RequireWholeRecords(); }).Code, dos_error::kReadPastEnd);
  partial.Close();
  // A new opening takes the size afresh: 8 bytes now, two whole records.
  RecordFile whole = RecordFile::Open("DATA\\FILES.DIR", 4);
  EXPECT_NO_THROW(whole.RequireWholeRecords());
  whole.Close();
  EXPECT_EQ(ErrorOf([&] { whole.RequireWholeRecords(); }).Code, dos_error::kFileNotOpen);
}

TEST(RecordFile, ByTheByteBeyond4GiBIsReadButNotCountedOnA32BitHost) {
  if (sizeof(std::size_t) > 4) GTEST_SKIP() << "a 64-bit host counts any file's bytes in a size_t";
  TempDirectory dir(true);
  dir.WriteFile("SM.TXT", "First line\r\n");
  std::error_code cannot;
  // The size is computed in 64 bits, as 5 GiB (5368709120) does not fit in 32. The error code
  // keeps a file system that refuses from throwing, so the test can be skipped instead.
  std::filesystem::resize_file(dir.Path() / "SM.TXT", std::uint64_t{5} << 30U, cannot);
  if (cannot) GTEST_SKIP() << "the file system holds no sparse file of 5 GiB: " << cannot.message();
  RecordFile file = RecordFile::OpenForReading("SM.TXT", 1);
  std::vector<std::uint8_t> start(12);
  EXPECT_EQ(file.ReadSome(start), 12U);
  EXPECT_EQ(std::string(start.begin(), start.end()), "First line\r\n");
  EXPECT_FALSE(file.Eof());
  // Read whole, or counted by the byte, it is more than the host can hold.
  const RunError error = ErrorOf([&] { (void)file.RecordCount(); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading SM.TXT (more records than this 32-bit host can number)");
  EXPECT_THROW(ReadWholeFile("SM.TXT"), std::bad_alloc);
}

// A file cut short after the opening stops the reading at the first record
// it no longer holds, whatever part meets the cut first.
TEST_P(RecordsInParts, FileCutShortInTheMiddleIsReadPastEnd) {
  SetWorkThreads(GetParam());
  TempDirectory dir(true);
  constexpr std::size_t kSize = 1000;
  dir.WriteFile("DATA/USERS.DAT", std::string(kSize * 400, 'u'));
  const RecordFile file = RecordFile::Open("DATA\\USERS.DAT", kSize);
  // `file` is still open and counted 400 records; the file now holds 150 and 10 bytes of the next.
  dir.WriteFile("DATA/USERS.DAT", std::string(kSize * 150 + 10, 'u'));
  // Atomic because the callback may add to it from several threads at once, with no lock.
  std::atomic<std::size_t> read = 0;
  const RunError error = ErrorOf([&] {
    ReadRecordsInParts(file, 0, 400,
                       [&](std::size_t, std::size_t, std::span<const std::uint8_t> block) {
                         read += block.size() / kSize;
                       });
  });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading DATA\\USERS.DAT");
  // Only an upper bound holds: how many blocks are delivered before the failure stops the reading
  // depends on how the threads run.
  EXPECT_LE(read, 150U);
}

}  // namespace
}  // namespace vosket
