/*
 * Checks UserRecord against its byte layout from both sides. The reading tests place bytes in Raw
 * by hand and expect the getters to decode them; the writing tests start from a patterned record
 * or chosen flag bytes, call setters, and compare the raw bytes as well as the decoded values.
 * Offsets are written out as numbers instead of being taken from the implementation, so a field
 * that moves there makes a test fail.
 */
#include "bbsdata/user_record.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

// Fills the record with a sequence that starts 3, 10, 17. Because 7 is odd, 256 bytes in a row all
// differ, so a byte moved or overwritten by mistake is likely to show, which an all-zero record
// could hide.
UserRecord PatternRecord() {
  UserRecord record;
  for (std::size_t i = 0; i < UserRecord::kSize; ++i) {
    record.Raw[i] = static_cast<std::uint8_t>((i * 7 + 3) & 0xFF);
  }
  return record;
}

TEST(UserRecord, ReadsFieldsAtTheirOffsets) {
  UserRecord record;
  // Writes the length byte and characters without using the setters, so that a wrong offset shared
  // by a getter and its setter cannot cancel out. It does not check the field's capacity; the
  // texts below must fit.
  auto put = [&record](std::size_t offset, std::string_view text) {
    record.Raw[offset] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      record.Raw[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
    }
  };
  put(0, "SYSOP");
  put(37, "Real Name");
  put(95, "555-123-4567");
  put(108, "03/07/70");
  put(126, "12/25/95");
  put(135, "1 Main St");
  put(166, "Springfield");
  put(197, "12345");
  record.Raw[372] = 0x04;
  record.Raw[373] = 0x02;
  record.Raw[404] = 'F';
  record.Raw[409] = 0x10;  // UploadK 0x00000110
  record.Raw[410] = 0x01;
  record.Raw[413] = 0xFF;  // DownloadK -1
  record.Raw[414] = 0xFF;
  record.Raw[415] = 0xFF;
  record.Raw[416] = 0xFF;
  // The high byte stays 0 from the array's initial value, so one byte is enough for a small count.
  record.Raw[423] = 1;
  record.Raw[425] = 2;
  // Two different bytes prove the order: 34 then 12 must read as 0x1234.
  record.Raw[427] = 0x34;
  record.Raw[428] = 0x12;
  // All bits set must read as 65535, which tells an unsigned field from a signed one.
  record.Raw[429] = 0xFF;
  record.Raw[430] = 0xFF;
  record.Raw[451] = 250;

  EXPECT_EQ(record.Name(), "SYSOP");
  EXPECT_EQ(record.RealName(), "Real Name");
  EXPECT_EQ(record.Phone(), "555-123-4567");
  EXPECT_EQ(record.BirthDate(), "03/07/70");
  EXPECT_EQ(record.LastOnDate(), "12/25/95");
  EXPECT_EQ(record.Address(), "1 Main St");
  EXPECT_EQ(record.CallingFrom(), "Springfield");
  EXPECT_EQ(record.ZipCode(), "12345");
  EXPECT_TRUE(record.ShortMessageWaiting());
  EXPECT_TRUE(record.Deleted());
  EXPECT_EQ(record.Sex(), 'F');
  EXPECT_EQ(record.UploadK(), 0x110);
  EXPECT_EQ(record.DownloadK(), -1);
  EXPECT_EQ(record.Uploads(), 1);
  EXPECT_EQ(record.Downloads(), 2);
  EXPECT_EQ(record.Calls(), 0x1234);
  EXPECT_EQ(record.Posts(), 65535);
  EXPECT_EQ(record.SecurityLevel(), 250);
}

TEST(UserRecord, StoredLengthAboveTheFieldIsCut) {
  UserRecord record = PatternRecord();
  record.Raw[95] = 200;  // Phone, a string of 12
  EXPECT_EQ(record.Phone().size(), 12U);
  record.Raw[0] = 255;  // Name, a string of 36
  EXPECT_EQ(record.Name().size(), 36U);
}

// The views the user table copies say what the strings say, cut alike.
TEST(UserRecord, ViewsAgreeWithTheStrings) {
  // The three lengths are an empty string, one shorter than each field tested, and one longer than
  // each, which must be cut.
  for (const std::uint8_t stored : {std::uint8_t{0}, std::uint8_t{5}, std::uint8_t{255}}) {
    UserRecord record = PatternRecord();
    // Offset 108 is left out because the birth date has no view to compare.
    for (const int offset : {0, 37, 95, 126, 135, 166, 197}) {
      record.Raw[static_cast<std::size_t>(offset)] = stored;
    }
    EXPECT_EQ(record.NameView(), record.Name());
    EXPECT_EQ(record.RealNameView(), record.RealName());
    EXPECT_EQ(record.PhoneView(), record.Phone());
    EXPECT_EQ(record.LastOnDateView(), record.LastOnDate());
    EXPECT_EQ(record.AddressView(), record.Address());
    EXPECT_EQ(record.CallingFromView(), record.CallingFrom());
    EXPECT_EQ(record.ZipCodeView(), record.ZipCode());
    EXPECT_EQ(record.PhoneView().size(), stored == 255 ? 12U : stored);
    // The view must start at byte 1 of Raw itself: past the length byte, and not in a copy.
    EXPECT_EQ(record.NameView().data(), reinterpret_cast<const char*>(record.Raw.data() + 1));
  }
}

TEST(UserRecord, SettersPatchOnlyTheirBytes) {
  const UserRecord original = PatternRecord();
  UserRecord record = original;
  record.SetName("NEW NAME");
  record.SetRealName(std::string(50, 'r'));  // cut to 36
  record.SetPhone("999-999-9999");
  record.SetBirthDate("01/02/03");
  record.SetLastOnDate("04/05/06");
  record.SetAddress("Addr");
  record.SetCallingFrom("Town");
  record.SetZipCode("Z");
  // Setting the opposite of what the pattern holds makes sure that the bit really changes. Byte
  // 372 is 0x2F, with mask 0x04 set, and becomes 0x2B; byte 373 goes from 0x36 to 0x34.
  record.SetShortMessageWaiting(!original.ShortMessageWaiting());
  record.SetDeleted(!original.Deleted());
  record.SetSex('M');
  record.SetUploadK(-123456);
  record.SetDownloadK(7);
  record.SetUploads(1);
  record.SetDownloads(2);
  record.SetCalls(3);
  record.SetPosts(65535);
  record.SetSecurityLevel(9);

  EXPECT_EQ(record.Name(), "NEW NAME");
  EXPECT_EQ(record.RealName(), std::string(36, 'r'));
  EXPECT_EQ(record.Phone(), "999-999-9999");
  EXPECT_EQ(record.BirthDate(), "01/02/03");
  EXPECT_EQ(record.LastOnDate(), "04/05/06");
  EXPECT_EQ(record.Address(), "Addr");
  EXPECT_EQ(record.CallingFrom(), "Town");
  EXPECT_EQ(record.ZipCode(), "Z");
  EXPECT_EQ(record.ShortMessageWaiting(), !original.ShortMessageWaiting());
  EXPECT_EQ(record.Deleted(), !original.Deleted());
  EXPECT_EQ(record.Sex(), 'M');
  EXPECT_EQ(record.UploadK(), -123456);
  EXPECT_EQ(record.DownloadK(), 7);
  EXPECT_EQ(record.Uploads(), 1);
  EXPECT_EQ(record.Downloads(), 2);
  EXPECT_EQ(record.Calls(), 3);
  EXPECT_EQ(record.Posts(), 65535);
  EXPECT_EQ(record.SecurityLevel(), 9);

  // The bytes each setter may change: a string's length byte and its
  // characters, one bit of each set, the integers' own bytes.
  std::array<bool, UserRecord::kSize> owned{};
  auto own = [&owned](std::size_t offset, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) owned[offset + i] = true;
  };
  // Only the length byte and the 8 characters of "NEW NAME" count as changed; the other 28 bytes
  // of that field must still hold the pattern. These counts follow the texts set above, so change
  // both together.
  own(0, 1 + 8);
  own(37, 1 + 36);
  own(95, 1 + 12);
  own(108, 1 + 8);
  own(126, 1 + 8);
  own(135, 1 + 4);
  own(166, 1 + 4);
  own(197, 1 + 1);
  own(404, 1);
  own(409, 4);
  own(413, 4);
  own(423, 2);
  own(425, 2);
  own(427, 2);
  own(429, 2);
  own(451, 1);
  for (std::size_t i = 0; i < UserRecord::kSize; ++i) {
    // The flag bytes are compared exactly, with one bit flipped, instead of being marked as owned,
    // which would let damage to their other seven bits go unnoticed.
    if (i == 372) {
      EXPECT_EQ(record.Raw[i], original.Raw[i] ^ 0x04);
    } else if (i == 373) {
      EXPECT_EQ(record.Raw[i], original.Raw[i] ^ 0x02);
    } else if (!owned[i]) {
      EXPECT_EQ(record.Raw[i], original.Raw[i]) << "byte " << i;
    }
  }
}

TEST(UserRecord, ShortMessageWaitingKeepsTheOtherFlags) {
  UserRecord record;
  record.Raw[370] = 0xAA;
  record.Raw[371] = 0x55;
  record.Raw[372] = 0xF0;
  record.SetShortMessageWaiting(true);
  EXPECT_EQ(record.Raw[370], 0xAA);
  EXPECT_EQ(record.Raw[371], 0x55);
  EXPECT_EQ(record.Raw[372], 0xF4);
  // Setting the flag again must leave it set; code that toggled the bit would give 0xF0 here.
  record.SetShortMessageWaiting(true);
  EXPECT_EQ(record.Raw[372], 0xF4);
}

TEST(UserRecord, DeletedIsBitOneOfTheAccountFlags) {
  UserRecord record;
  // Each bit of both bytes is set except the one that matters, so a wrong bit or byte would read
  // as deleted.
  record.Raw[373] = 0xFD;
  record.Raw[374] = 0xFF;
  EXPECT_FALSE(record.Deleted());
  record.Raw[373] = 0x02;
  EXPECT_TRUE(record.Deleted());
}

}  // namespace
}  // namespace vosket
