#include "bbsdata/file_entry_record.h"

#include <gtest/gtest.h>

#include <string>

#include "bbsdata/record_list.h"
#include "platform/process/run_error.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

FileEntryRecord PatternRecord() {
  FileEntryRecord record;
  for (std::size_t i = 0; i < FileEntryRecord::kSize; ++i) {
    record.Raw[i] = static_cast<std::uint8_t>((i * 13 + 1) & 0xFF);
  }
  return record;
}

TEST(FileEntryRecord, ReadsFieldsAtTheirOffsets) {
  FileEntryRecord record = PatternRecord();
  const std::string name = "ABC     .ZIP";
  record.Raw[0] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.Raw.begin() + 1);
  record.Raw[13] = 4;
  std::copy_n("Tool", 4, record.Raw.begin() + 14);
  record.Raw[76] = 0x96;  // 150
  record.Raw[77] = 0x00;
  record.Raw[78] = 0xFF;
  record.Raw[131] = 0xFF;  // -1
  record.Raw[132] = 0xFF;
  record.Raw[133] = 0xFF;
  record.Raw[134] = 0xFF;
  record.Raw[135] = 0x02;
  EXPECT_EQ(record.FileName(), name);
  EXPECT_EQ(record.Description(), "Tool");
  EXPECT_EQ(record.DownloadCount(), 150);
  EXPECT_EQ(record.SizeK(), 255);
  EXPECT_EQ(record.ExtendedIndex(), -1);
  EXPECT_TRUE(record.Offline());
  record.Raw[135] = 0xFD;
  EXPECT_FALSE(record.Offline());
}

TEST(FileEntryRecord, OfflineChangesBitOneAlone) {
  for (const int status : {0x00, 0x02, 0xFD, 0xFF, 0x41}) {
    FileEntryRecord record = PatternRecord();
    record.Raw[135] = static_cast<std::uint8_t>(status);
    record.SetOffline(true);
    EXPECT_EQ(record.Raw[135], status | 0x02) << status;
    record.SetOffline(false);
    EXPECT_EQ(record.Raw[135], status & 0xFD) << status;
  }
}

TEST(FileEntryRecord, SettersPatchOnlyTheirBytes) {
  const FileEntryRecord original = PatternRecord();
  FileEntryRecord record = original;
  record.SetFileName("TECHNO  .MOD");
  record.SetDescription(std::string(70, 'd'));  // cut to 60
  record.SetDownloadCount(65535);
  record.SetSizeK(7);
  record.SetExtendedIndex(12);
  record.SetOffline(!original.Offline());
  EXPECT_EQ(record.FileName(), "TECHNO  .MOD");
  EXPECT_EQ(record.Description(), std::string(60, 'd'));
  EXPECT_EQ(record.DownloadCount(), 65535);
  EXPECT_EQ(record.SizeK(), 7);
  EXPECT_EQ(record.ExtendedIndex(), 12);
  EXPECT_EQ(record.Offline(), !original.Offline());

  std::array<bool, FileEntryRecord::kSize> owned{};
  auto own = [&owned](std::size_t offset, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) owned[offset + i] = true;
  };
  own(0, 1 + 12);
  own(13, 1 + 60);
  own(76, 2);
  own(78, 1);
  own(131, 4);
  for (std::size_t i = 0; i < FileEntryRecord::kSize; ++i) {
    if (owned[i]) continue;
    if (i == 135) {
      EXPECT_EQ(record.Raw[i] & 0xFD, original.Raw[i] & 0xFD);
    } else {
      EXPECT_EQ(record.Raw[i], original.Raw[i]) << "byte " << i;
    }
  }
}

TEST(FileEntryRecord, ListFileRoundTripsByteForByte) {
  const testing::TempDirectory dir(true);
  FileEntryRecord second = PatternRecord();
  second.SetFileName("B.ZIP");
  const std::vector<FileEntryRecord> entries = {PatternRecord(), second};
  const std::string bytes = RecordsToBytes(entries);
  ASSERT_EQ(bytes.size(), 2 * FileEntryRecord::kSize);
  dir.WriteFile("DATA/UTILS.DIR", bytes);
  const std::vector<FileEntryRecord> read = ReadFileEntries("DATA\\UTILS.DIR");
  ASSERT_EQ(read.size(), 2U);
  EXPECT_EQ(RecordsToBytes(read), bytes);

  dir.WriteFile("DATA/EMPTY.DIR", "");
  EXPECT_TRUE(ReadFileEntries("DATA\\EMPTY.DIR").empty());

  dir.WriteFile("DATA/SHORT.DIR", bytes.substr(0, FileEntryRecord::kSize + 145));
  const RunError error = testing::ErrorOf([] { ReadFileEntries("DATA\\SHORT.DIR"); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading DATA\\SHORT.DIR");
}

}  // namespace
}  // namespace vosket
