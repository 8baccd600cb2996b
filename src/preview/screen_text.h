#pragma once

#include <cstddef>
#include <string>

#include "preview/terminal_screen.h"

namespace vosket {

/// One row as a terminal shows it: its glyphs in UTF-8, trailing blanks left
/// out; with `colours`, the SGR sequences of the DOS colours (bright as 90-97,
/// blinking as 5) and a reset at its end, so that no colour runs past it.
std::string RowAsTerminalText(const TerminalScreen::Row& row, bool colours);

/// Rows `from` to `to` (not included) of the screen, each ended by "\n".
std::string RowsAsTerminalText(const TerminalScreen& screen, std::size_t from, std::size_t to,
                               bool colours);

/// The bulletin's title as a caller reads it first: the first kept row with a
/// letter or digit, with frame, line and block characters left out and runs
/// of blanks squeezed (CP437). Empty when no row has one.
std::string ScreenTitle(const TerminalScreen& screen);

}  // namespace vosket
