/*
 * Checks the width choice, the colour and cursor sequences, and the cursor arithmetic on plain
 * values, so no terminal is needed. The first two tests run through tables and name the failing
 * case in the message.
 */
#include "platform/console/terminal_codes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/console/console.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

TEST(TerminalCodes, WidthIsTheTerminalsOwnElseColumnsElseEighty) {
  const struct {
    int own;
    // No value means the variable is unset, which must give the same 80 as an empty or unusable
    // one.
    std::optional<std::string> columns;
    std::size_t width;
  } cases[] = {
      {100, std::nullopt, 100},
      {100, "60", 100},
      {0, "60", 60},
      {0, std::nullopt, 80},
      {0, "", 80},
      {0, "0", 80},
      {0, "wide", 80},
      {0, "-5", 80},
      {0, " 72", 72},
      {0, "72x", 80},
      {-1, std::nullopt, 80},
  };
  for (const auto& c : cases) {
    const testing::ScopedEnvironment columns("COLUMNS", c.columns);
    EXPECT_EQ(terminal::TerminalColumns(c.own), c.width)
        << c.own << " " << c.columns.value_or("(unset)");
  }
}

TEST(TerminalCodes, DosColoursAsSgr) {
  const struct {
    int colour;
    const char* sequence;
  } cases[] = {
      {colour::kBlack, "\x1b[0;30m"},
      {colour::kBlue, "\x1b[0;34m"},
      {colour::kGreen, "\x1b[0;32m"},
      {colour::kCyan, "\x1b[0;36m"},
      {colour::kRed, "\x1b[0;31m"},
      {colour::kMagenta, "\x1b[0;35m"},
      {colour::kBrown, "\x1b[0;33m"},
      {colour::kLightGrey, "\x1b[0;37m"},
      {colour::kDarkGrey, "\x1b[0;90m"},
      {colour::kLightBlue, "\x1b[0;94m"},
      {colour::kLightRed, "\x1b[0;91m"},
      {colour::kYellow, "\x1b[0;93m"},
      {colour::kWhite, "\x1b[0;97m"},
      {colour::kBlink, "\x1b[0;5;30m"},
      {colour::kBlink + colour::kRed, "\x1b[0;5;31m"},
      {colour::kBlink + colour::kLightGrey, "\x1b[0;5;37m"},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal::ColourSequence(c.colour), c.sequence) << c.colour;
  EXPECT_EQ(terminal::MoveCursorSequence({12, 40}), "\x1b[12;40H");
}

TEST(TerminalCodes, CursorFollowsTheText) {
  CursorPosition cursor;
  // "abc" leads to column 4, the line feed to row 2, column 1, "de" to column 3, the carriage
  // return back to 1 and "f" to 2. The first backspace reaches column 1 and the other two stay
  // there; the bell moves nothing.
  terminal::AdvanceCursor(cursor, "abc\nde\rf\b\b\b\a");
  EXPECT_EQ(cursor.Row, 2);
  EXPECT_EQ(cursor.Column, 1);
  // Three line feeds from row 2 would give row 5, which the 3-row screen holds at 3; "xyz" then
  // moves column 1 to 4.
  terminal::AdvanceCursor(cursor, "\n\n\nxyz", 3);
  EXPECT_EQ(cursor.Row, 3);
  EXPECT_EQ(cursor.Column, 4);
}

}  // namespace
}  // namespace vosket
