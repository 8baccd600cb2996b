#pragma once

#include <cstdint>
#include <span>

#include "preview/png_codec.h"
#include "preview/terminal_screen.h"

namespace vosket {

/// The VGA's two text fonts, as libansilove has them.
enum class VgaFont {
  Font8x16,  // 80 x 25: cells 9 pixels wide, line characters run on into the ninth column
  Font8x8,   // 80 x 50: cells 8 pixels wide
};

/// Text-mode screen memory drawn by libansilove: per cell a glyph byte and a
/// colour byte (foreground in the low four bits, background 0-7 above them),
/// row by row, `columns` cells a row.
Picture DrawTextMode(std::span<const std::uint8_t> cells, int columns, VgaFont font);

/// The screen as a VGA shows it: 80 columns in the 8x16 font with 9-pixel
/// cells, blinking text in its colour; an empty screen is one blank row. The
/// screen must still keep every row.
Picture DrawScreenPicture(const TerminalScreen& screen);

}  // namespace vosket
