#include "text/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace vosket {
namespace {

TEST(Cp437, EveryByteComesBackFromItsUnicodeForm) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << byte;
  }
}

TEST(Cp437, ShowsGlyphsAndKeepsConsoleControls) {
  const struct {
    const char* cp437;
    const char* utf8;
  } cases[] = {
      {"\xC9\xCD\xBB", "╔═╗"},
      {"\xBA\xB0\xDB", "║░█"},
      {"\x01\x02\x03\x1A\x7F", "☺☻♥→⌂"},
      {"\x82\x81\xE1\xFA\xFF", "éüß·\u00A0"},
      {"\a\b\x1b[0m\r\n", "\a\b\x1b[0m\r\n"},
      {"Top 15 Posters", "Top 15 Posters"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.utf8;
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), std::string(1, '\0'));
}

TEST(Cp437, GlyphsOfEveryByteIncludingControls) {
  EXPECT_EQ(Cp437GlyphsToUtf8(std::string("\0\a\b\n\r\x1b\x1a", 7)), " •◘◙♪←→");
  EXPECT_EQ(Cp437GlyphsToUtf8("\xC9\xCD Top"), "╔═ Top");
  EXPECT_EQ(Cp437GlyphsToUtf8("\x01\x0F\xDB\xFF"), "☺☼█\u00A0");
}

TEST(Cp437, UnknownOrBrokenInputBecomesAQuestionMark) {
  const struct {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"Müller", "M\x81ller"},
      {"β µ", "\xE1 \xE6"},
      {"5 €", "5 ?"},
      {"日本", "??"},
      {"😀", "?"},
      {"←•", "??"},  // would bring back ESC and BEL
      {"a\xFF"
       "b",
       "a?b"},
      {"\xE2\x95", "?"},
      {"\xE2\x95"
       "A",
       "?A"},
      {"\xC0\xAF", "??"},
      {"\xED\xA0\x80", "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace vosket
