/*
 * Builds the font by drawing all 256 glyphs as one text-mode sheet, decoding that PNG and turning
 * its pixels into bits. VgaFont8x8 starts this on its first call. Result and failure are both
 * kept, so null stays null for the rest of the run.
 */
#include "preview/vga_font.h"

#include <optional>
#include <vector>

#include "preview/png_codec.h"
#include "preview/screen_picture.h"

namespace vosket {

namespace {

constexpr int kGlyphs = 256;
constexpr int kColumns = 32;  // 256 glyphs in 8 rows of 32

/// Every glyph drawn white on black, then read back pixel by pixel.
std::optional<Font8x8> ReadFont() {
  std::vector<std::uint8_t> cells;
  for (int glyph = 0; glyph < kGlyphs; ++glyph) {
    cells.push_back(static_cast<std::uint8_t>(glyph));
    cells.push_back(0x0F);
  }
  const Picture picture = DrawTextMode(cells, kColumns, VgaFont::Font8x8);
  if (!picture.Problem.empty()) return std::nullopt;
  const std::optional<RgbPicture> pixels = DecodePng(picture.Png);
  // The loops below rely on a sheet of 256 x 64 pixels.
  if (!pixels || pixels->Width != kColumns * 8 || pixels->Height != kGlyphs / kColumns * 8) {
    return std::nullopt;
  }
  Font8x8 font;
  for (int glyph = 0; glyph < kGlyphs; ++glyph) {
    // Glyph 65 lies in column 1 of row 2: left 8, top 16.
    const int left = glyph % kColumns * 8;
    const int top = glyph / kColumns * 8;
    for (int y = 0; y < 8; ++y) {
      std::uint8_t bits = 0;
      for (int x = 0; x < 8; ++x) {
        const RgbColour colour = pixels->At(left + x, top + y);
        if (colour[0] > 0x80) bits = static_cast<std::uint8_t>(bits | (0x80 >> x));
      }
      font.Rows[static_cast<std::size_t>(glyph)][static_cast<std::size_t>(y)] = bits;
    }
  }
  return font;
}

}  // namespace

const Font8x8* VgaFont8x8() {
  static const std::optional<Font8x8> kFont = ReadFont();
  return kFont ? &*kFont : nullptr;
}

}  // namespace vosket
