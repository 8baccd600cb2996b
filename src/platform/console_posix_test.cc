/*
 * Drives a console through two pipes: a test writes the answers into one and reads what was shown
 * from the other. With no terminal on either side, the tests expect plain UTF-8, one answer per
 * line, and a run error once the input is used up.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/console.h"
#include "platform/run_error.h"
#include "platform/terminal_codes.h"
#include "support/run_errors.h"

namespace vosket {
namespace {

/// A console on pipes, as when a script drives the program.
class PipedConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(input_), 0);
    ASSERT_EQ(::pipe(output_), 0);
    ::fcntl(output_[0], F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    for (const int fd : {input_[0], input_[1], output_[0], output_[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
  void Type(std::string_view text) {
    ASSERT_EQ(::write(input_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // The console sees the end of its input only once the write end is closed; the -1 keeps TearDown
  // from closing it again.
  void EndInput() {
    ::close(input_[1]);
    input_[1] = -1;
  }
  std::unique_ptr<Console> Make() { return terminal::MakeDescriptorConsole(input_[0], output_[1]); }
  // Takes what was shown since the last call. The write end is still open, so it is the
  // non-blocking read end that lets the loop stop at an empty pipe instead of hanging.
  std::string Shown() {
    std::string shown;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(output_[0], buffer, sizeof buffer)) > 0) {
      shown.append(buffer, static_cast<std::size_t>(got));
    }
    return shown;
  }

  int input_[2] = {-1, -1};
  int output_[2] = {-1, -1};
};

TEST_F(PipedConsole, ShowsPlainUtf8WithoutEscapesOrBell) {
  auto console = Make();
  console->SetColour(colour::kYellow);
  console->ClearScreen();
  console->WriteLine("\xC9\xCD\xBB M\x81ller");
  console->Bell();
  console->Write("beep\a!");
  console->MoveCursor({3, 7});
  EXPECT_EQ(Shown(), "╔═╗ Müller\nbeep!");
  // The position is still followed although no sequence went out.
  EXPECT_EQ(console->Cursor().Row, 3);
  EXPECT_EQ(console->Cursor().Column, 7);
}

TEST_F(PipedConsole, EveryAnswerIsOneLine) {
  Type("Yes\r\n\nn\xC3\xA9w\nab\nlast");
  EndInput();
  auto console = Make();
  EXPECT_TRUE(console->KeyWaiting());
  console->Write("Pause? ");
  EXPECT_EQ(console->ReadLine(), "Yes");
  EXPECT_EQ(console->ReadKey(), '\r');
  console->Write("Name? ");
  EXPECT_EQ(console->ReadLine(), "n\x82w");
  // A key from a pipe uses up its whole line: "ab" gives 'a', and the next answer is "last", not
  // "b".
  EXPECT_EQ(console->ReadKey(), 'a');
  EXPECT_EQ(console->ReadLine(), "last");
  // Only ReadLine repeats its answer on the output; the lines taken as keys leave no trace.
  EXPECT_EQ(Shown(), "Pause? Yes\nName? néw\nlast\n");
  const RunError error = testing::ErrorOf([&] { console->ReadKey(); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading the keyboard: input ended");
}

TEST_F(PipedConsole, ReadsLongInputInPieces) {
  // Longer than the input buffer's 4096-byte block, so a line has to be put together from several
  // reads.
  const std::string longLine(10000, 'x');
  auto console = Make();
  // More than a pipe holds at once would block the writer, so feed it line by line.
  for (int i = 0; i < 3; ++i) {
    Type(longLine + "\n");
    EXPECT_EQ(console->ReadKey(), 'x');
  }
  Type(longLine);
  EndInput();
  EXPECT_EQ(console->ReadLine(), longLine);
}

TEST_F(PipedConsole, TheEditorsKeysAreTheNextLineAndThereIsNoTerminal) {
  Type("E\nab\bc\r\n");
  EndInput();
  auto console = Make();
  EXPECT_FALSE(console->ShowsOnTerminal());
  EXPECT_EQ(console->ReadKey(), 'E');
  // The backspace stays in the line as a keystroke for the caller; only the line end is removed.
  EXPECT_EQ(console->ReadKeystrokeLine(), "ab\bc");
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(testing::ErrorOf([&] { console->ReadKeystrokeLine(); }).Code, dos_error::kReadPastEnd);
}

}  // namespace
}  // namespace vosket
