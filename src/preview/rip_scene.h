#pragma once

#include <array>
#include <string>
#include <string_view>

#include "preview/png_codec.h"
#include "preview/vga_font.h"

namespace vosket {

/// The 16 colours of the EGA, which RIPscrip draws with.
extern const std::array<RgbColour, 16> kEgaPalette;

/// A RIPscrip scene on the EGA screen RIPscrip clients draw on.
struct RipScene {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;

  IndexedPicture Picture;  // kWidth x kHeight, colours 0-15
  std::string Title;       // CP437: the first text the scene writes
  /// The names of the commands that were not drawn, each once, in order,
  /// separated by blanks ("G" for the Top-15 scripts).
  std::string LeftOut;
  /// The command, counted from 1, at which drawing stopped because the script
  /// asked for more drawing than one picture gets; 0 when it was drawn whole.
  std::size_t StoppedAt = 0;
};

/// Draws a RIPscrip script with the commands the Top-15 scripts use: reset
/// windows (*), erase (e), colour (c), fill style (S, the BGI patterns),
/// rectangle (R), flood fill (F), font style (Y), text at a position (@),
/// button style (1B) and plain button (1U), up to the end of the scene (#).
/// Text is drawn in the 8x8 font, which a stroked font stands in for, always
/// left to right; other commands are left out. The drawing a script gets is
/// bounded (about a hundred times the screen's pixels), so any script is
/// drawn in a moment; where the bound stops it, StoppedAt says so.
RipScene DrawRipScene(std::string_view script, const Font8x8& font);

}  // namespace vosket
