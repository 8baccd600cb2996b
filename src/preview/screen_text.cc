#include "preview/screen_text.h"

#include <algorithm>

#include "text/cp437.h"

namespace vosket {

namespace {

bool IsBlank(std::uint8_t glyph) { return glyph == ' ' || glyph == 0x00 || glyph == 0xFF; }

/// Frames, lines, blocks and control glyphs: drawing, not words.
bool IsDrawing(std::uint8_t glyph) {
  return glyph < 0x20 || glyph == 0x7F || (glyph >= 0xB0 && glyph <= 0xDF) || glyph >= 0xFE;
}

bool IsLetterOrDigit(std::uint8_t glyph) {
  return (glyph >= '0' && glyph <= '9') || (glyph >= 'A' && glyph <= 'Z') ||
         (glyph >= 'a' && glyph <= 'z') || (glyph >= 0x80 && glyph <= 0xA5);
}

std::string ColourSequence(const ScreenCell& cell) {
  // DOS counts blue before red, ANSI red before blue.
  static constexpr char kAnsiDigit[] = {'0', '4', '2', '6', '1', '5', '3', '7'};
  std::string sequence = "\x1b[0;";
  if (cell.Blink) sequence += "5;";
  sequence += cell.Foreground >= 8 ? '9' : '3';
  sequence += kAnsiDigit[cell.Foreground & 7];
  sequence += ";4";
  sequence += kAnsiDigit[cell.Background & 7];
  sequence += 'm';
  return sequence;
}

bool SameColours(const ScreenCell& a, const ScreenCell& b) {
  return a.Foreground == b.Foreground && a.Background == b.Background && a.Blink == b.Blink;
}

}  // namespace

std::string RowAsTerminalText(const TerminalScreen::Row& row, bool colours) {
  std::size_t end = row.size();
  while (end > 0 && IsBlank(row[end - 1].Glyph) && (!colours || row[end - 1].Background == 0)) {
    --end;
  }
  std::string text;
  std::string glyphs;
  const ScreenCell* previous = nullptr;
  for (std::size_t i = 0; i < end; ++i) {
    const ScreenCell& cell = row[i];
    if (colours && (previous == nullptr || !SameColours(*previous, cell))) {
      text += Cp437GlyphsToUtf8(glyphs);
      glyphs.clear();
      text += ColourSequence(cell);
    }
    glyphs += static_cast<char>(cell.Glyph);
    previous = &cell;
  }
  text += Cp437GlyphsToUtf8(glyphs);
  if (colours && previous != nullptr) text += "\x1b[0m";
  return text;
}

std::string RowsAsTerminalText(const TerminalScreen& screen, std::size_t from, std::size_t to,
                               bool colours) {
  std::string text;
  for (std::size_t row = from; row < to; ++row) {
    if (screen.Kept(row)) text += RowAsTerminalText(screen.RowAt(row), colours);
    text += '\n';
  }
  return text;
}

std::string ScreenTitle(const TerminalScreen& screen) {
  for (std::size_t row = screen.FirstKeptRow(); row < screen.Height() && screen.Kept(row); ++row) {
    const TerminalScreen::Row& cells = screen.RowAt(row);
    if (std::none_of(cells.begin(), cells.end(),
                     [](const ScreenCell& cell) { return IsLetterOrDigit(cell.Glyph); })) {
      continue;
    }
    std::string title;
    for (const ScreenCell& cell : cells) {
      const bool blank = IsBlank(cell.Glyph) || IsDrawing(cell.Glyph);
      if (blank) {
        if (!title.empty() && title.back() != ' ') title += ' ';
      } else {
        title += static_cast<char>(cell.Glyph);
      }
    }
    if (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
  }
  return {};
}

}  // namespace vosket
