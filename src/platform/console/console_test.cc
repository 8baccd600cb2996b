#include "platform/console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/console_pipes.h"
#include "platform/process/run_error.h"
#include "support/run_errors.h"

namespace vosket {
namespace {

/// A console on pipes, as when a script or a batch file drives the program.
class PipedConsole : public ::testing::Test {
 protected:
  testing::ConsolePipes pipes_;
};

TEST_F(PipedConsole, ShowsPlainUtf8WithoutEscapesOrBell) {
  auto console = pipes_.Make();
  console->SetColour(colour::kYellow);
  console->ClearScreen();
  console->WriteLine("\xC9\xCD\xBB M\x81ller");
  console->Bell();
  console->Write("beep\a!");
  console->MoveCursor({3, 7});
  EXPECT_EQ(console->Cursor().Row, 3);
  EXPECT_EQ(console->Cursor().Column, 7);
  console.reset();
  EXPECT_EQ(pipes_.Shown(), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 M\xC3\xBCller\nbeep!");
}

TEST_F(PipedConsole, EveryAnswerIsOneLine) {
  pipes_.Type("Yes\r\n\nn\xC3\xA9w\nab\nlast");
  pipes_.EndInput();
  auto console = pipes_.Make();
  EXPECT_TRUE(console->KeyWaiting());
  console->Write("Pause? ");
  EXPECT_EQ(console->ReadLine(), "Yes");
  EXPECT_EQ(console->ReadKey(), '\r');
  console->Write("Name? ");
  EXPECT_EQ(console->ReadLine(), "n\x82w");
  EXPECT_EQ(console->ReadKey(), 'a');
  EXPECT_EQ(console->ReadLine(), "last");
  EXPECT_EQ(pipes_.Shown(), "Pause? Yes\nName? n\xC3\xA9w\nlast\n");
  const RunError error = testing::ErrorOf([&] { console->ReadKey(); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading the keyboard: input ended");
}

TEST_F(PipedConsole, TheEditorsKeysAreTheNextLineAndThereIsNoTerminal) {
  pipes_.Type("E\nab\bc\r\n");
  pipes_.EndInput();
  auto console = pipes_.Make();
  EXPECT_FALSE(console->ShowsOnTerminal());
  EXPECT_EQ(console->ReadKey(), 'E');
  EXPECT_EQ(console->ReadKeystrokeLine(), "ab\bc");
  EXPECT_EQ(pipes_.Shown(), "");
  EXPECT_EQ(testing::ErrorOf([&] { console->ReadKeystrokeLine(); }).Code, dos_error::kReadPastEnd);
}

}  // namespace
}  // namespace vosket
