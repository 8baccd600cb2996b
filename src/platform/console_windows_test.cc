#include "platform/console_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/run_error.h"
#include "platform/windows_api.h"
#include "support/run_errors.h"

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

/// A console on anonymous pipes, as when a batch file pipes answers in and
/// the output to a file.
class PipedConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(::CreatePipe(&inputRead_, &inputWrite_, nullptr, 0));
    ASSERT_TRUE(::CreatePipe(&outputRead_, &outputWrite_, nullptr, 1 << 16));
  }
  void TearDown() override {
    for (HANDLE handle : {inputRead_, inputWrite_, outputRead_, outputWrite_}) {
      if (handle != nullptr) ::CloseHandle(handle);
    }
  }
  void Type(std::string_view text) {
    DWORD written = 0;
    ASSERT_TRUE(
        ::WriteFile(inputWrite_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    ASSERT_EQ(written, text.size());
  }
  void EndInput() {
    ::CloseHandle(inputWrite_);
    inputWrite_ = nullptr;
  }
  std::unique_ptr<Console> Make() { return terminal::MakeHandleConsole(inputRead_, outputWrite_); }
  /// What the console has written so far.
  std::string Shown() {
    std::string shown;
    DWORD waiting = 0;
    while (::PeekNamedPipe(outputRead_, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
      std::string piece(waiting, '\0');
      DWORD got = 0;
      if (!::ReadFile(outputRead_, piece.data(), waiting, &got, nullptr)) break;
      shown.append(piece, 0, got);
    }
    return shown;
  }

  HANDLE inputRead_ = nullptr;
  HANDLE inputWrite_ = nullptr;
  HANDLE outputRead_ = nullptr;
  HANDLE outputWrite_ = nullptr;
};

TEST_F(PipedConsole, ShowsPlainUtf8WithoutEscapesOrBell) {
  auto console = Make();
  console->SetColour(colour::kYellow);
  console->ClearScreen();
  console->WriteLine("\xC9\xCD\xBB M\x81ller");
  console->Bell();
  console->Write("beep\a!");
  console->MoveCursor({3, 7});
  console.reset();
  EXPECT_EQ(Shown(), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 M\xC3\xBCller\nbeep!");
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
  EXPECT_EQ(console->ReadKey(), 'a');
  EXPECT_EQ(console->ReadLine(), "last");
  EXPECT_EQ(Shown(), "Pause? Yes\nName? n\xC3\xA9w\nlast\n");
  const RunError error = testing::ErrorOf([&] { console->ReadKey(); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading the keyboard: input ended");
}

TEST_F(PipedConsole, TheEditorsKeysAreTheNextLineAndThereIsNoConsole) {
  Type("E\nab\bc\r\n");
  EndInput();
  auto console = Make();
  EXPECT_FALSE(console->ShowsOnTerminal());
  EXPECT_EQ(console->ReadKey(), 'E');
  EXPECT_EQ(console->ReadKeystrokeLine(), "ab\bc");
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(testing::ErrorOf([&] { console->ReadKeystrokeLine(); }).Code, dos_error::kReadPastEnd);
}

}  // namespace
}  // namespace vosket
