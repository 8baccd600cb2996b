#include "bbsdata/file_area_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/process/run_error.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

FileAreaRecord PatternRecord() {
  FileAreaRecord record;
  for (std::size_t i = 0; i < FileAreaRecord::kSize; ++i) {
    record.Raw[i] = static_cast<std::uint8_t>((i * 11 + 5) & 0xFF);
  }
  return record;
}

void PutString(FileAreaRecord& record, std::size_t offset, std::string_view text) {
  record.Raw[offset] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    record.Raw[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
  }
}

TEST(FileAreaRecord, ReadsFieldsAtTheirOffsets) {
  FileAreaRecord record = PatternRecord();
  PutString(record, 0, "|09Games |15Area");
  PutString(record, 41, "GAMES");
  PutString(record, 54, R"(C:\FILES\GAMES\)");
  PutString(record, 164, "s20cB");
  EXPECT_EQ(record.AreaName(), "|09Games |15Area");
  EXPECT_EQ(record.DirFileName(), "GAMES");
  EXPECT_EQ(record.DownloadPath(), R"(C:\FILES\GAMES\)");
  EXPECT_EQ(record.AreaAcs(), "s20cB");
}

TEST(FileAreaRecord, DownloadPathStopsBeforeTheAccessCondition) {
  FileAreaRecord record = PatternRecord();
  PutString(record, 164, "cA");
  record.Raw[54] = 200;  // more than fits before offset 164
  const std::string path = record.DownloadPath();
  ASSERT_EQ(path.size(), FileAreaRecord::kDownloadPathLength);
  EXPECT_EQ(path.back(), static_cast<char>(record.Raw[163]));
  EXPECT_EQ(record.AreaAcs(), "cA");
}

TEST(FileAreaRecord, AcsPositionsIgnoreTheLengthByteAndReachOnePastTheField) {
  FileAreaRecord record = PatternRecord();
  PutString(record, 164, "C");
  record.Raw[185] = 'Q';
  const std::string positions = record.AreaAcsPositions();
  ASSERT_EQ(positions.size(), 21U);
  EXPECT_EQ(positions.front(), 'C');
  EXPECT_EQ(positions[1], static_cast<char>(record.Raw[166]));
  EXPECT_EQ(positions.back(), 'Q');
}

TEST(FileAreaRecord, SettersPatchOnlyTheirBytes) {
  const FileAreaRecord original = PatternRecord();
  FileAreaRecord record = original;
  record.SetAreaName(std::string(50, 'n'));  // cut to 40
  record.SetDirFileName("MODS");
  record.SetDownloadPath("FILES\\MODS\\");
  record.SetAreaAcs("cA");
  EXPECT_EQ(record.AreaName(), std::string(40, 'n'));
  EXPECT_EQ(record.DirFileName(), "MODS");
  EXPECT_EQ(record.DownloadPath(), "FILES\\MODS\\");
  EXPECT_EQ(record.AreaAcs(), "cA");

  std::array<bool, FileAreaRecord::kSize> owned{};
  auto own = [&owned](std::size_t offset, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) owned[offset + i] = true;
  };
  own(0, 1 + 40);
  own(41, 1 + 4);
  own(54, 1 + 11);
  own(164, 1 + 2);
  for (std::size_t i = 0; i < FileAreaRecord::kSize; ++i) {
    if (!owned[i]) {
      EXPECT_EQ(record.Raw[i], original.Raw[i]) << "byte " << i;
    }
  }
}

TEST(FileAreaRecord, ReadsTheAreasOfFbasesDat) {
  const testing::TempDirectory dir(true);
  FileAreaRecord first = PatternRecord();
  first.SetDirFileName("UTILS");
  FileAreaRecord second;
  second.SetDirFileName("MODS");
  const std::string bytes = testing::RecordFileBytes<FileAreaRecord>({first, second});
  dir.WriteFile("DATA/FBASES.DAT", bytes);
  const std::vector<FileAreaRecord> areas = ReadFileAreas("DATA\\FBASES.DAT");
  ASSERT_EQ(areas.size(), 2U);
  EXPECT_EQ(testing::RawBytes(areas[0]), testing::RawBytes(first));
  EXPECT_EQ(areas[1].DirFileName(), "MODS");

  dir.WriteFile("DATA/FBASES.DAT", bytes + "partial");
  const RunError partial = testing::ErrorOf([] { ReadFileAreas("DATA\\FBASES.DAT"); });
  EXPECT_EQ(partial.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(partial.Place, "reading DATA\\FBASES.DAT");

  const RunError missing = testing::ErrorOf([] { ReadFileAreas("DATA\\NONE.DAT"); });
  EXPECT_EQ(missing.Code, dos_error::kFileNotFound);
  EXPECT_EQ(missing.Place, "opening DATA\\NONE.DAT");
}

}  // namespace
}  // namespace vosket
