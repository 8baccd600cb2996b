#include "text/decimal_number.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

TEST(DecimalNumber, DecimalTextOrNone) {
  const struct {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"12", 12},
      {"0", 0},
      {"  7", 7},
      {"+3", 3},
      {"-1", -1},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483647", -2147483647},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {"x", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"12x", std::nullopt},
      {"1 ", std::nullopt},  // a blank after the digits is no number
      {"1,2", std::nullopt},
      {"\t5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace vosket
