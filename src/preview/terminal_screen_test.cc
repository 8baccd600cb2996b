#include "preview/terminal_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vosket {
namespace {

/// The glyphs of every row, trailing blanks left out, rows joined by "/".
std::string Glyphs(const TerminalScreen& screen) {
  std::string text;
  for (std::size_t row = 0; row < screen.Height(); ++row) {
    if (row > 0) text += '/';
    std::string line;
    for (const ScreenCell& cell : screen.RowAt(row)) line += static_cast<char>(cell.Glyph);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
  }
  return text;
}

std::string Drawn(std::string_view text) {
  TerminalScreen screen(100);
  screen.Draw(text);
  return Glyphs(screen);
}

TEST(TerminalScreen, MovesTheCursorAsACallersTerminalDoes) {
  const std::string eighty(80, 'x');
  const struct {
    std::string text;
    std::string glyphs;
  } cases[] = {
      {"ab\r\ncd", "ab/cd"},
      {"ab\ncd", "ab/cd"},
      {"abc\rX", "Xbc"},
      {"abc\bX", "abX"},
      {"a\tb", "a       b"},
      {eighty + "y", eighty + "/y"},       // a character in column 80 wraps at once
      {eighty + "\r\ny", eighty + "//y"},  // so a line end after it makes an empty row
      {"\x1b[?7l" + eighty + "yz",
       std::string(79, 'x') + "z"},  // no wrap: the last column is overwritten
      {"ab\x1b[3Cc", "ab   c"},
      {"abc\x1b[2Dx", "axc"},
      {"abc\x1b[Dx", "abx"},
      {"a\x1b[99Cb", "a" + std::string(78, ' ') + "b"},
      {"\x1b[3;5Hx", "//    x"},
      {"\x1b[2;2fx\x1b[Hy", "y/ x"},
      {"ab\x1b[sc\r\nd\x1b[ue", "abe/d"},
      {"a\r\nb\x1b[Ac", "ac/b"},
      {"a\x1b[2Bb", "a// b"},
      {"abcdef\x1b[3D\x1b[K", "abc"},
      {"abcdef\x1b[3D\x1b[1K", "    ef"},
      {"old\x1b[2Jnew", "old/new"},  // what was on the screen scrolls up and stays above
      {"a\x1a"
       "b",
       "a"},  // ^Z ends the text
      {std::string("a\x07\0b", 4), "ab"},
      {"\x1b[1;31mred\x1b[0m", "red"},
      {"\x1b[5x", ""},  // a sequence the terminal does not know shows nothing
      {"\x1b"
       "x",
       ""},                       // ESC and one byte: a sequence of its own
      {"\x1b[12\x01z", "\x01z"},  // a broken sequence: its next byte is text again
  };
  for (const auto& c : cases) EXPECT_EQ(Drawn(c.text), c.glyphs) << c.text;
}

TEST(TerminalScreen, ScrollsPastTheLastRowOfTheView) {
  std::string text;
  for (int row = 1; row <= 30; ++row) text += "row " + std::to_string(row) + "\r\n";
  text += "\x1b[Htop";  // the top of the view is now row 7
  TerminalScreen screen(100);
  screen.Draw(text);
  EXPECT_EQ(screen.Height(), 30U);
  EXPECT_EQ(Glyphs(screen).substr(0, 24), "row 1/row 2/row 3/row 4/");
  std::string seventh;
  for (const ScreenCell& cell : screen.RowAt(6)) seventh += static_cast<char>(cell.Glyph);
  EXPECT_EQ(seventh.substr(0, 5), "top 7");
  EXPECT_EQ(screen.FinishedRows(), 6U);
}

TEST(TerminalScreen, KeepsTheColoursOfEachCell) {
  TerminalScreen screen(10);
  // bright red on blue, blink, reverse, then reset; a piece may end inside a sequence
  screen.Draw("\x1b[1;31;4");
  screen.Draw("4mA\x1b[5mB\x1b[0;7mC\x1b[0mD\x1b[33;1mE\x1b[22mF");
  const TerminalScreen::Row& row = screen.RowAt(0);
  const struct {
    int foreground;
    int background;
    bool blink;
  } expected[] = {{12, 1, false}, {12, 1, true},  {0, 7, false},
                  {7, 0, false},  {14, 0, false}, {6, 0, false}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(row[i].Foreground, expected[i].foreground) << i;
    EXPECT_EQ(row[i].Background, expected[i].background) << i;
    EXPECT_EQ(row[i].Blink, expected[i].blink) << i;
  }
}

TEST(TerminalScreen, DrawsAnyByteAsAGlyphWhenAsked) {
  TerminalScreen screen(10);
  screen.Draw("a");
  screen.DrawGlyph(0x1B);
  screen.DrawGlyph('\n');
  screen.Draw("[2Jb");
  EXPECT_EQ(Glyphs(screen), "a\x1b\n[2Jb");
}

TEST(TerminalScreen, KeepsNoMoreRowsThanItsLimit) {
  TerminalScreen screen(3);
  screen.Draw("1\r\n2\r\n3\r\n4\r\n5\r\n");
  EXPECT_TRUE(screen.Overflowed());
  EXPECT_EQ(screen.Height(), 5U);
  EXPECT_TRUE(screen.Kept(2));
  EXPECT_FALSE(screen.Kept(3));

  TerminalScreen fits(3);
  fits.Draw("1\r\n2\r\n3\r\n");
  EXPECT_FALSE(fits.Overflowed());
  EXPECT_EQ(Glyphs(fits), "1/2/3");
}

}  // namespace
}  // namespace vosket
