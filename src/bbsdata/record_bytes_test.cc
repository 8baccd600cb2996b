/*
 * Checks the byte accessors on small buffers, many of them compared whole after a write, so that a
 * stray change to a neighbouring byte fails as well as a wrong value. The cases cover byte order,
 * offsets at and past the end, strings cut by field or span, and single bits of a set.
 */
#include "bbsdata/record_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vosket {
namespace {

TEST(RecordBytes, IntegersAreLittleEndian) {
  std::array<std::uint8_t, 8> raw{};
  WriteU16(raw, 1, 0xBEEF);
  WriteI32(raw, 3, -2);
  // 0xBEEF lands as EF BE at 1 and 2, and -2 as FE FF FF FF at 3 to 6; bytes 0 and 7 show that
  // neither write spilled over.
  EXPECT_EQ(raw, (std::array<std::uint8_t, 8>{0x00, 0xEF, 0xBE, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(ReadU16(raw, 1), 0xBEEF);
  EXPECT_EQ(ReadI32(raw, 3), -2);
  WriteU8(raw, 7, 0xFF);
  EXPECT_EQ(ReadU8(raw, 7), 0xFF);
}

TEST(RecordBytes, IntegersPastTheSpanReadAsZeroAndAreNotWritten) {
  std::array<std::uint8_t, 3> raw{0x11, 0x22, 0x33};
  EXPECT_EQ(ReadU16(raw, 2), 0x0033);
  // Only 22 and 33 exist from offset 1; the two missing high bytes count as 0.
  EXPECT_EQ(ReadI32(raw, 1), 0x3322);
  EXPECT_EQ(ReadU8(raw, 3), 0);
  // With the largest offset, a plain offset + 1 would wrap to 0 and pick up 0x11.
  EXPECT_EQ(ReadI32(raw, static_cast<std::size_t>(-1)), 0);
  WriteI32(raw, 2, -1);
  WriteU16(raw, 5, 0xFFFF);
  WriteU8(raw, static_cast<std::size_t>(-1), 0xFF);
  // Only the first byte of the WriteI32 at 2 fits; the other two writes fall wholly outside.
  EXPECT_EQ(raw, (std::array<std::uint8_t, 3>{0x11, 0x22, 0xFF}));
}

TEST(RecordBytes, ShortStringReadsItsLengthByte) {
  const std::array<std::uint8_t, 6> raw{3, 'A', 'B', 'C', 'D', 'E'};
  EXPECT_EQ(ReadShortString(raw, 0, 5), "ABC");
  EXPECT_EQ(ReadShortString(raw, 1, 9), "BCDE");  // length 65 cut to the 4 bytes left
}

TEST(RecordBytes, ShortStringLengthAboveCapacityIsCutToTheField) {
  // A field of 3 at 0 with a stored length of 200; the next field starts at 4.
  const std::array<std::uint8_t, 8> raw{200, 'A', 'B', 'C', 'X', 'Y', 'Z', 'W'};
  EXPECT_EQ(ReadShortString(raw, 0, 3), "ABC");
  EXPECT_EQ(ReadShortString(raw, 0, 255), "ABCXYZW");  // never past the span
  EXPECT_EQ(ReadShortString(raw, 7, 255), "");
  EXPECT_EQ(ReadShortString(raw, 8, 255), "");
}

TEST(RecordBytes, ShortStringKeepsCp437Bytes) {
  const std::array<std::uint8_t, 4> raw{3, 0x80, 0xCD, 0xFF};
  EXPECT_EQ(ReadShortString(raw, 0, 3), "\x80\xCD\xFF");
}

TEST(RecordBytes, WriteShortStringCutsToCapacityAndKeepsTheRestOfTheField) {
  std::array<std::uint8_t, 7> raw{9, 'q', 'q', 'q', 'q', 'q', 'z'};
  WriteShortString(raw, 0, 5, "AB");
  EXPECT_EQ(raw, (std::array<std::uint8_t, 7>{2, 'A', 'B', 'q', 'q', 'q', 'z'}));
  WriteShortString(raw, 0, 5, "LONGERTEXT");
  EXPECT_EQ(raw, (std::array<std::uint8_t, 7>{5, 'L', 'O', 'N', 'G', 'E', 'z'}));
  EXPECT_EQ(ReadShortString(raw, 0, 5), "LONGE");
}

TEST(RecordBytes, WriteShortStringStaysInsideTheSpan) {
  std::array<std::uint8_t, 4> raw{};
  WriteShortString(raw, 1, 10, "ABCDEF");
  EXPECT_EQ(raw, (std::array<std::uint8_t, 4>{0, 2, 'A', 'B'}));
  WriteShortString(raw, 4, 10, "X");
  EXPECT_EQ(raw, (std::array<std::uint8_t, 4>{0, 2, 'A', 'B'}));
  std::vector<std::uint8_t> big(300, 0);
  WriteShortString(big, 0, 1000, std::string(290, 'x'));
  EXPECT_EQ(big[0], 255);
  // The 255 characters fill bytes 1 to 255, so byte 256 is the first that must stay untouched.
  EXPECT_EQ(big[256], 0);
}

TEST(RecordBytes, SetElementIsBitOfByte) {
  std::array<std::uint8_t, 4> raw{0, 0, 0, 0xFF};
  WriteSetElement(raw, 0, 18, true);
  WriteSetElement(raw, 0, 1, true);
  EXPECT_EQ(raw, (std::array<std::uint8_t, 4>{0x02, 0x00, 0x04, 0xFF}));
  EXPECT_TRUE(ReadSetElement(raw, 0, 18));
  EXPECT_TRUE(ReadSetElement(raw, 0, 1));
  EXPECT_FALSE(ReadSetElement(raw, 0, 17));
  // Element 23 is bit 7 of the third byte counted from offset 1, which is raw[3].
  EXPECT_TRUE(ReadSetElement(raw, 1, 23));
  WriteSetElement(raw, 1, 16, false);
  // Element 16 is bit 0 of that same byte, so clearing it turns FF into FE.
  EXPECT_EQ(raw[3], 0xFE);
  WriteSetElement(raw, 0, 40, true);  // past the span: nothing happens
  EXPECT_FALSE(ReadSetElement(raw, 0, 40));
}

}  // namespace
}  // namespace vosket
