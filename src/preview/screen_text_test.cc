#include "preview/screen_text.h"

#include <gtest/gtest.h>

#include <string>

#include "preview/bulletin_text.h"

namespace vosket {
namespace {

TerminalScreen PipeScreen(std::string_view text) {
  TerminalScreen screen(10);
  BulletinTextReader reader(BulletinKind::PipeColour);
  reader.Draw(screen, text);
  reader.Finish(screen);
  return screen;
}

TEST(ScreenText, RowsInTheTerminalsColoursOrPlain) {
  const TerminalScreen screen = PipeScreen("|14\xC9Hi|17 x\r\n\r\n|12\x1b[5mblink");
  EXPECT_EQ(RowsAsTerminalText(screen, 0, screen.Height(), true),
            "\x1b[0;93;40m\u2554Hi\x1b[0;93;44m x\x1b[0m\n"
            "\n"
            "\x1b[0;5;91;44mblink\x1b[0m\n");
  EXPECT_EQ(RowsAsTerminalText(screen, 0, screen.Height(), false), "\u2554Hi x\n\nblink\n");
}

TEST(ScreenText, TheTitleIsTheFirstRowWithWords) {
  EXPECT_EQ(
      ScreenTitle(PipeScreen("  \xC9\xCD\xCD\xBB\r\n  \xBA |11Top  15   Callers \xBA\r\nnext")),
      "Top 15 Callers");
  EXPECT_EQ(ScreenTitle(PipeScreen("\xDB\xDB\r\n\r\n")), "");
}

}  // namespace
}  // namespace vosket
