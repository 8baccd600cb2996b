#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console/console.h"

namespace vosket::terminal {

/// The SGR sequence that shows DOS colour `colour` (0-7 normal, 8-15 bright,
/// 16-23 blinking 0-7).
std::string ColourSequence(int colour);

constexpr std::string_view kClearScreen = "\x1b[2J\x1b[H";

std::string MoveCursorSequence(CursorPosition position);

/// Moves `cursor` over CP437 text the way the screen does; with `rows` above 0
/// the screen scrolls at its last row.
void AdvanceCursor(CursorPosition& cursor, std::string_view text, int rows = 0);

/// A terminal's width: `ownWidth` when the terminal tells one (above 0), else
/// the COLUMNS variable when it holds a number above 0, else 80.
std::size_t TerminalColumns(int ownWidth);

/// A console on the given input and output descriptors; MakeTerminalConsole
/// uses standard input and output.
std::unique_ptr<Console> MakeDescriptorConsole(int inputFd, int outputFd);

}  // namespace vosket::terminal
