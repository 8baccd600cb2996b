#include "bbsdata/file_entry_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

/// One row of the byte views: the bytes put at each field, and what the views read.
struct EntryViewCase {
  const char* Name;
  std::vector<std::pair<std::size_t, std::uint8_t>> Bytes;
  std::string_view FileName;
  std::string_view Description;
  std::uint16_t DownloadCount;
  std::uint8_t SizeK;
  std::int32_t ExtendedIndex;
};

TEST(FileEntryRecord, ByteViewsReadEachFieldWhereTheListHoldsIt) {
  const std::string fullName(12, 'N');
  const std::string fullDescription(60, 'D');
  std::vector<std::pair<std::size_t, std::uint8_t>> full = {{0, 12},     {13, 60},    {76, 0xFF},
                                                            {77, 0xFF},  {78, 0xFF},  {131, 0xFF},
                                                            {132, 0xFF}, {133, 0xFF}, {134, 0x7F}};
  for (std::size_t i = 0; i < 12; ++i) full.emplace_back(1 + i, 'N');
  for (std::size_t i = 0; i < 60; ++i) full.emplace_back(14 + i, 'D');
  // A length byte beyond the capacity reads as the whole field, nothing after it.
  std::vector<std::pair<std::size_t, std::uint8_t>> beyond = full;
  beyond.emplace_back(0, 200);
  beyond.emplace_back(13, 61);
  const EntryViewCase cases[] = {
      {"known bytes",
       {{0, 3},
        {1, 'A'},
        {2, 'B'},
        {3, 'C'},
        {13, 4},
        {14, 'T'},
        {15, 'o'},
        {16, 'o'},
        {17, 'l'},
        {76, 0x34},
        {77, 0x12},
        {78, 0x2A},
        {131, 0x78},
        {132, 0x56},
        {133, 0x34},
        {134, 0x12}},
       "ABC",
       "Tool",
       0x1234,
       42,
       0x12345678},
      {"empty strings and zeros", {{0, 0}, {13, 0}}, "", "", 0, 0, 0},
      {"full strings and the largest numbers", full, fullName, fullDescription, 65535, 255,
       2147483647},
      {"length bytes beyond capacity", beyond, fullName, fullDescription, 65535, 255, 2147483647},
      {"no extended description",
       {{131, 0xFF}, {132, 0xFF}, {133, 0xFF}, {134, 0xFF}},
       "",
       "",
       0,
       0,
       -1},
      {"the lowest record number",
       {{131, 0}, {132, 0}, {133, 0}, {134, 0x80}},
       "",
       "",
       0,
       0,
       -2147483647 - 1},
  };
  for (const EntryViewCase& row : cases) {
    // The other bytes are the BBS's and must not show in any field.
    std::array<std::uint8_t, FileEntryRecord::kSize> raw{};
    raw.fill(0x5A);
    raw[0] = 0;
    raw[13] = 0;
    for (const std::size_t at : {76U, 77U, 78U, 131U, 132U, 133U, 134U}) raw[at] = 0;
    for (const auto& [at, value] : row.Bytes) raw[at] = value;
    const std::span<const std::uint8_t> entry(raw);
    EXPECT_EQ(FileEntryName(entry), row.FileName) << row.Name;
    EXPECT_EQ(FileEntryDescription(entry), row.Description) << row.Name;
    EXPECT_EQ(FileEntryDownloadCount(entry), row.DownloadCount) << row.Name;
    EXPECT_EQ(FileEntrySizeK(entry), row.SizeK) << row.Name;
    EXPECT_EQ(FileEntryExtendedIndex(entry), row.ExtendedIndex) << row.Name;
    // The record's accessors read the same bytes.
    FileEntryRecord record;
    record.Raw = raw;
    EXPECT_EQ(record.FileName(), row.FileName) << row.Name;
    EXPECT_EQ(record.Description(), row.Description) << row.Name;
    EXPECT_EQ(record.DownloadCount(), row.DownloadCount) << row.Name;
    EXPECT_EQ(record.SizeK(), row.SizeK) << row.Name;
    EXPECT_EQ(record.ExtendedIndex(), row.ExtendedIndex) << row.Name;
    // A view points into the entry's own bytes.
    if (!row.Description.empty()) {
      EXPECT_EQ(static_cast<const void*>(FileEntryDescription(entry).data()), &raw[14]) << row.Name;
    }
  }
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
