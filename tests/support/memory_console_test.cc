#include "support/memory_console.h"

#include <gtest/gtest.h>

#include "platform/process/run_error.h"
#include "support/run_errors.h"

namespace vosket {
namespace {

TEST(MemoryConsole, AnswersFromQueuedLinesThenInputEnds) {
  MemoryConsole console({"", "yes", "Q"});
  console.Write("Key? ");
  EXPECT_EQ(console.ReadKey(), '\r');
  console.Write("Name? ");
  EXPECT_EQ(console.ReadLine(), "yes");
  EXPECT_EQ(console.ReadKey(), 'Q');
  EXPECT_EQ(console.Text(), "Key? Name? yes\n");
  const RunError error = testing::ErrorOf([&] { console.ReadLine(); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading the keyboard: input ended");
}

TEST(MemoryConsole, MarksColoursScreenClearsAndBells) {
  MemoryConsole console;
  console.SetColour(colour::kRed);
  console.WriteLine("Cannot find X");
  console.ClearScreen();
  console.Bell();
  EXPECT_EQ(console.Transcript(), "{4}Cannot find X\n{CLS}{BEL}");
  EXPECT_EQ(console.Text(), "Cannot find X\n");
  EXPECT_EQ(console.Colour(), colour::kRed);
}

TEST(MemoryConsole, TracksTheCursor) {
  MemoryConsole console;
  console.Write("ab\ncde");
  EXPECT_EQ(console.Cursor().Row, 2);
  EXPECT_EQ(console.Cursor().Column, 4);
  console.MoveCursor({5, 10});
  console.Write("x");
  EXPECT_EQ(console.Cursor().Column, 11);
  console.ClearScreen();
  EXPECT_EQ(console.Cursor().Row, 1);
  EXPECT_EQ(console.Cursor().Column, 1);
}

TEST(MemoryConsole, MarksWaitsAndGivesKeystrokeLines) {
  MemoryConsole console({"ab\b"});
  EXPECT_FALSE(console.ShowsOnTerminal());
  console.SetShowsOnTerminal(true);
  EXPECT_TRUE(console.ShowsOnTerminal());
  console.Wait(std::chrono::milliseconds(2000));
  EXPECT_EQ(console.ReadKeystrokeLine(), "ab\b");
  EXPECT_EQ(console.Transcript(), "{WAIT 2000}");
  EXPECT_EQ(testing::ErrorOf([&] { console.ReadKeystrokeLine(); }).Code, dos_error::kReadPastEnd);
}

}  // namespace
}  // namespace vosket
