#include "bbsdata/main_config_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/process/run_error.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

void PutString(MainConfigRecord& record, std::size_t offset, std::string_view text) {
  record.Raw[offset] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    record.Raw[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
  }
}

TEST(MainConfigRecord, ReadsTheThreeFields) {
  MainConfigRecord record;
  PutString(record, 0, R"(C:\BBS\DATA\)");
  PutString(record, 41, R"(C:\BBS\TEXT\)");
  PutString(record, 0x171, "The Night Owl");
  EXPECT_EQ(record.DataDirectory(), R"(C:\BBS\DATA\)");
  EXPECT_EQ(record.BulletinDirectory(), R"(C:\BBS\TEXT\)");
  EXPECT_EQ(record.BbsName(), "The Night Owl");
}

TEST(MainConfigRecord, LongerStoredStringsGiveTheirFirst40Characters) {
  MainConfigRecord record;
  const std::string name45 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs";
  PutString(record, 0x171, name45);
  PutString(record, 41, std::string(60, 'D'));
  record.Raw[0] = 200;  // longer than the data directory's field of 40
  EXPECT_EQ(record.BbsName(), name45.substr(0, 40));
  EXPECT_EQ(record.BulletinDirectory(), std::string(40, 'D'));
  EXPECT_EQ(record.DataDirectory().size(), 40U);
}

TEST(MainConfigRecord, SettersStoreUpTo40CharactersAndNothingElse) {
  MainConfigRecord original;
  for (std::size_t i = 0; i < MainConfigRecord::kSize; ++i) {
    original.Raw[i] = static_cast<std::uint8_t>(i * 13 + 1);
  }
  MainConfigRecord record = original;
  record.SetDataDirectory("DATA\\");
  record.SetBulletinDirectory(std::string(45, 'T'));
  record.SetBbsName("Vosket Test BBS");
  EXPECT_EQ(record.DataDirectory(), "DATA\\");
  EXPECT_EQ(record.BulletinDirectory(), std::string(40, 'T'));
  EXPECT_EQ(record.Raw[41], 40);
  EXPECT_EQ(record.BbsName(), "Vosket Test BBS");

  MainConfigRecord expected = original;
  PutString(expected, 0, "DATA\\");
  PutString(expected, 41, std::string(40, 'T'));
  PutString(expected, 0x171, "Vosket Test BBS");
  EXPECT_EQ(testing::RawBytes(record), testing::RawBytes(expected));
}

TEST(ReadMainConfig, ReadsRecordZero) {
  testing::TempDirectory directory(true);
  MainConfigRecord record;
  record.SetDataDirectory("DATA\\");
  record.SetBulletinDirectory("TEXT\\");
  record.SetBbsName("Owl");
  directory.WriteFile("KORVANTA.DAT", testing::RawBytes(record) + "extra bytes after the record");
  const MainConfigRecord read = ReadMainConfig();
  EXPECT_EQ(testing::RawBytes(read), testing::RawBytes(record));
  EXPECT_EQ(read.DataDirectory(), "DATA\\");
  EXPECT_EQ(read.BulletinDirectory(), "TEXT\\");
}

TEST(ReadMainConfig, FindsTheFileInAnyLetterCase) {
  testing::TempDirectory directory(true);
  MainConfigRecord record;
  record.SetBbsName("Owl");
  directory.WriteFile("korvanta.dat", testing::RawBytes(record));
  EXPECT_EQ(ReadMainConfig().BbsName(), "Owl");
}

TEST(ReadMainConfig, MissingOrShortFileIsARunError) {
  testing::TempDirectory directory(true);
  EXPECT_EQ(testing::ErrorOf([] { ReadMainConfig(); }).Code, dos_error::kFileNotFound);
  directory.WriteFile("KORVANTA.DAT", std::string(MainConfigRecord::kSize - 1, '\0'));
  EXPECT_EQ(testing::ErrorOf([] { ReadMainConfig(); }).Code, dos_error::kReadPastEnd);
}

}  // namespace
}  // namespace vosket
