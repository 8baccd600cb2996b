#include "preview/bulletin_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vosket {
namespace {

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

/// The text drawn in pieces of `pieceSize` bytes.
std::string Shown(BulletinKind kind, std::string_view text, std::size_t pieceSize) {
  TerminalScreen screen(100);
  BulletinTextReader reader(kind);
  for (std::size_t at = 0; at < text.size(); at += pieceSize) {
    reader.Draw(screen, text.substr(at, pieceSize));
  }
  reader.Finish(screen);
  return Glyphs(screen);
}

TEST(BulletinText, KindsByExtension) {
  EXPECT_EQ(KindOfBulletin("BULLET7.ANS"), BulletinKind::Ansi);
  EXPECT_EQ(KindOfBulletin("bullet1.asc"), BulletinKind::PipeColour);
  EXPECT_EQ(KindOfBulletin("USERS.LST"), BulletinKind::List);
  EXPECT_EQ(KindOfBulletin("x.y.Rip"), BulletinKind::Rip);
  EXPECT_EQ(KindOfBulletin("BULLET1.ASC.png"), std::nullopt);
  EXPECT_EQ(KindOfBulletin("ANS"), std::nullopt);
}

TEST(BulletinText, ThePauseLineShowsNothingInEveryPieceSize) {
  const struct {
    BulletinKind kind;
    const char* text;
    const char* glyphs;
  } cases[] = {
      {BulletinKind::PipeColour, "|11one\r\n%PA\r\ntwo\r\n%PA\r\n", "one/two"},
      {BulletinKind::PipeColour, "one\r\n%PA", "one"},
      {BulletinKind::PipeColour, "one\n%PA\n", "one"},
      {BulletinKind::Ansi, "\x1b[2Jone\r\n%PA\r\n", "one"},
      {BulletinKind::PipeColour, "%PAX\r\n50%PA\r\n%P\r\n%%PA\r\n", "%PAX/50%PA/%P/%%PA"},
      {BulletinKind::PipeColour, "%PA\r", ""},
      {BulletinKind::List, "|12one\r\n%PA\r\n\x1b[2J", "one/\x1b[2J"},  // no ANSI in lists
  };
  for (const auto& c : cases) {
    for (const std::size_t pieceSize : {1U, 2U, 3U, 1000U}) {
      EXPECT_EQ(Shown(c.kind, c.text, pieceSize), c.glyphs) << c.text << " in " << pieceSize;
    }
  }
}

TEST(BulletinText, PipeCodesBecomeColoursAndTakeNoColumn) {
  TerminalScreen screen(10);
  BulletinTextReader reader(BulletinKind::PipeColour);
  reader.Draw(screen, "|20|1");
  reader.Draw(screen, "4A|07|16B");
  reader.Finish(screen);
  const TerminalScreen::Row& row = screen.RowAt(0);
  EXPECT_EQ(row[0].Glyph, 'A');
  EXPECT_EQ(row[0].Foreground, 14);
  EXPECT_EQ(row[0].Background, 4);
  EXPECT_EQ(row[1].Glyph, 'B');
  EXPECT_EQ(row[1].Foreground, 7);
  EXPECT_EQ(row[1].Background, 0);
}

}  // namespace
}  // namespace vosket
