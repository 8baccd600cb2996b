#pragma once

#include <array>
#include <cstdint>

namespace vosket {

/// The VGA's 8x8 font (its 80 x 50 text mode), for drawing text on pictures:
/// pixel x of row y of glyph g is lit when bit 7 - x of Rows[g][y] is set.
struct Font8x8 {
  std::array<std::array<std::uint8_t, 8>, 256> Rows{};

  [[nodiscard]] bool Lit(std::uint8_t glyph, int x, int y) const {
    return ((Rows[glyph][static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
  }
};

/// The font as libansilove draws it, read once; null when it cannot be drawn.
const Font8x8* VgaFont8x8();

}  // namespace vosket
