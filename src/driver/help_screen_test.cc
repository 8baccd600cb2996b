/*
 * Compares the whole help screen, colour changes included, with the expected transcript shared
 * with the driver tests.
 */
#include "driver/help_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/help_screen_text.h"
#include "support/memory_console.h"

namespace vosket {
namespace {

TEST(HelpScreen, ShowsEveryLineInItsColour) {
  MemoryConsole console;
  ShowHelp(console);
  EXPECT_EQ(console.Transcript(), testing::HelpScreenTranscript());
}

}  // namespace
}  // namespace vosket
