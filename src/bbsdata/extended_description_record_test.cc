#include "bbsdata/extended_description_record.h"

#include <gtest/gtest.h>

#include <string>

namespace vosket {
namespace {

TEST(ExtendedDescriptionRecord, FourLinesOfFiftyAtTheirOffsets) {
  ExtendedDescriptionRecord record;
  for (std::size_t i = 0; i < ExtendedDescriptionRecord::kSize; ++i) {
    record.Raw[i] = static_cast<std::uint8_t>('a' + i % 26);
  }
  record.Raw[0] = 3;
  record.Raw[51] = 0;
  record.Raw[102] = 50;
  record.Raw[153] = 99;  // cut to 50
  EXPECT_EQ(record.Line(0), "bcd");
  EXPECT_EQ(record.Line(1), "");
  EXPECT_EQ(record.Line(2).size(), 50U);
  EXPECT_EQ(record.Line(2).front(), static_cast<char>(record.Raw[103]));
  EXPECT_EQ(record.Line(3).size(), 50U);
  EXPECT_EQ(record.Line(3).back(), static_cast<char>(record.Raw[203]));
  EXPECT_EQ(record.Line(4), "");

  const ExtendedDescriptionRecord before = record;
  record.SetLine(1, "Second line");
  record.SetLine(4, "nowhere");
  EXPECT_EQ(record.Line(1), "Second line");
  for (std::size_t i = 0; i < ExtendedDescriptionRecord::kSize; ++i) {
    if (i < 51 || i > 51 + 11) {
      EXPECT_EQ(record.Raw[i], before.Raw[i]) << "byte " << i;
    }
  }
}

}  // namespace
}  // namespace vosket
