#include "platform/console/console_windows.h"

#include <gtest/gtest.h>

#include "platform/windows_api.h"

namespace vosket {
namespace {

TEST(ConsoleAttribute, DosColoursOnTheOriginalBackground) {
  // Blue background, grey text, as a SysOp may have set the console window.
  constexpr unsigned short kBlueWindow = BACKGROUND_BLUE | 0x07;
  const struct {
    int colour;
    unsigned short attribute;
  } cases[] = {
      {colour::kBlack, BACKGROUND_BLUE},
      {colour::kRed, BACKGROUND_BLUE | FOREGROUND_RED},
      {colour::kBrown, BACKGROUND_BLUE | FOREGROUND_RED | FOREGROUND_GREEN},
      {colour::kLightCyan,
       BACKGROUND_BLUE | FOREGROUND_GREEN | FOREGROUND_BLUE | FOREGROUND_INTENSITY},
      {colour::kWhite, BACKGROUND_BLUE | 0x0F},
      // No blinking text in a console window: 16-23 show as 0-7.
      {colour::kBlink + colour::kRed, BACKGROUND_BLUE | FOREGROUND_RED},
      {colour::kBlink + colour::kLightGrey, kBlueWindow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminal::ConsoleAttribute(c.colour, kBlueWindow), c.attribute) << c.colour;
  }
}

}  // namespace
}  // namespace vosket
