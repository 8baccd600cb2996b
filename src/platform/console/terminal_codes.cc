/*
 * Builds the escape sequences for colours and cursor moves, picks a screen width, and works out
 * where text leaves the cursor. Nothing here writes to a terminal: callers send the strings and
 * keep the position themselves.
 */
#include "platform/console/terminal_codes.h"

#include <algorithm>
#include <optional>

#include "platform/process/environment.h"
#include "text/decimal_number.h"

namespace vosket::terminal {

std::string ColourSequence(int colour) {
  // DOS counts blue before red, ANSI red before blue.
  static constexpr char kAnsiDigit[] = {'0', '4', '2', '6', '1', '5', '3', '7'};
  // Colour 14 is 8 + 6, bright with digit 3, so "0;93"; colour 20 is 16 + 4, blinking with digit
  // 1, so "0;5;31".
  const unsigned code = static_cast<unsigned>(colour) & 0x1Fu;
  const char digit = kAnsiDigit[code & 7u];
  const bool bright = (code & 8u) != 0;
  const bool blink = (code & 16u) != 0;
  return std::string("\x1b[0;") + (blink ? "5;" : "") + (bright ? '9' : '3') + digit + "m";
}

std::size_t TerminalColumns(int ownWidth) {
  if (ownWidth > 0) return static_cast<std::size_t>(ownWidth);
  const std::optional<std::int64_t> columns = DecimalNumber(GetEnvironment("COLUMNS").value_or(""));
  if (columns && *columns > 0) return static_cast<std::size_t>(*columns);
  return kDefaultColumns;
}

std::string MoveCursorSequence(CursorPosition position) {
  return "\x1b[" + std::to_string(position.Row) + ";" + std::to_string(position.Column) + "H";
}

void AdvanceCursor(CursorPosition& cursor, std::string_view text, int rows) {
  for (const char c : text) {
    switch (c) {
      case '\n':
        ++cursor.Row;
        cursor.Column = 1;
        break;
      case '\r':
        cursor.Column = 1;
        break;
      case '\b':
        cursor.Column = std::max(1, cursor.Column - 1);
        break;
      case '\a':
        break;
      default:
        ++cursor.Column;
    }
  }
  // Clamping once at the end equals scrolling at each line feed, since no character moves the row
  // up.
  if (rows > 0) cursor.Row = std::min(cursor.Row, rows);
}

}  // namespace vosket::terminal
