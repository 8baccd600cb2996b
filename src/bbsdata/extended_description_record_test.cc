#include "bbsdata/extended_description_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

TEST(ExtendedDescriptionRecord, LineViewsReadEachLineWhereTheFileHoldsIt) {
  struct LineCase {
    const char* Name;
    std::uint8_t Length;
    std::size_t Expected;
  };
  const LineCase cases[] = {{"empty", 0, 0},
                            {"one character", 1, 1},
                            {"full", 50, 50},
                            {"beyond capacity", 51, 50},
                            {"the largest length byte", 255, 50}};
  constexpr std::size_t kLineAt[ExtendedDescriptionRecord::kLineCount] = {0, 51, 102, 153};
  for (const LineCase& row : cases) {
    for (std::size_t line = 0; line < ExtendedDescriptionRecord::kLineCount; ++line) {
      std::array<std::uint8_t, ExtendedDescriptionRecord::kSize> raw{};
      for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>('a' + i % 26);
      for (const std::size_t at : kLineAt) raw[at] = 0;
      raw[kLineAt[line]] = row.Length;
      const std::span<const std::uint8_t> record(raw);
      const std::string_view text = ExtendedDescriptionLine(record, line);
      ASSERT_EQ(text.size(), row.Expected) << row.Name << ", line " << line;
      if (!text.empty()) {
        EXPECT_EQ(static_cast<const void*>(text.data()), &raw[kLineAt[line] + 1]) << row.Name;
      }
      for (std::size_t other = 0; other < ExtendedDescriptionRecord::kLineCount; ++other) {
        if (other != line) {
          EXPECT_EQ(ExtendedDescriptionLine(record, other), "") << row.Name;
        }
      }
      ExtendedDescriptionRecord whole;
      whole.Raw = raw;
      EXPECT_EQ(whole.Line(line), text) << row.Name << ", line " << line;
      EXPECT_EQ(ExtendedDescriptionLine(record, ExtendedDescriptionRecord::kLineCount), "");
    }
  }
}

}  // namespace
}  // namespace vosket
