#include "filebase/description_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "support/memory_console.h"

namespace vosket {
namespace {

/// Edits `text` with the keystrokes of one piped input line.
std::string EditPiped(const std::string& keys, const std::string& text = "Name of Mod > title",
                      std::string* transcript = nullptr) {
  MemoryConsole console({keys});
  std::string result = EditLine(console, text, 50);
  if (transcript != nullptr) *transcript = console.Transcript();
  return result;
}

TEST(DescriptionEditor, PipedKeystrokesEditTheText) {
  const struct {
    const char* keys;
    std::string result;
  } cases[] = {
      // Enter before anything is typed keeps the text as it was.
      {"", "Name of Mod > title"},
      {"Techno Trance", "Techno Trance"},
      {"abc\b\b\b", ""},
      {"ab\bc", "ac"},
      // Backspace with nothing typed does nothing.
      {"\b\b", "Name of Mod > title"},
      {"\bxy", "xy"},
      // Other control keys do nothing.
      {"a\x01\x1b"
       "b\tc",
       "abc"},
      {"\x82t\x82", "\x82t\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(EditPiped(c.keys), c.result) << c.keys;
}

TEST(DescriptionEditor, TakesFiftyCharactersAndRingsForMore) {
  const std::string sixty = std::string(50, 'x') + "0123456789";
  std::string transcript;
  EXPECT_EQ(EditPiped(sixty, "old", &transcript), std::string(50, 'x'));
  std::string echoes;
  for (int i = 0; i < 50; ++i) echoes += "{14}x";
  EXPECT_EQ(transcript, echoes + "{BEL}{BEL}{BEL}{BEL}{BEL}{BEL}{BEL}{BEL}{BEL}{BEL} ");
}

TEST(DescriptionEditor, EchoesInYellowAndBlanksWhatIsTakenBack) {
  std::string transcript;
  EXPECT_EQ(EditPiped("ab\b", "old", &transcript), "a");
  EXPECT_EQ(transcript, "{14}a{14}b  ");
}

/// A console like a terminal: the keys come one by one, each after the
/// given number of "no key waiting" answers.
class TypingConsole final : public Console {
 public:
  struct Key {
    int IdleTurns;
    char Code;
  };
  explicit TypingConsole(std::deque<Key> keys) : keys_(std::move(keys)) {}

  void SetColour(int colour) override {
    EXPECT_GE(colour, 0);
    EXPECT_LT(colour, 24);
    shown_ += colour == colour::kYellow ? "{Y}" : "{c}";
  }
  void Write(std::string_view text) override {
    shown_ += text;
    cursor_.Column += static_cast<int>(text.size());
  }
  void ClearScreen() override {}
  void Bell() override { shown_ += "{BEL}"; }
  CursorPosition Cursor() override { return cursor_; }
  void MoveCursor(CursorPosition position) override {
    EXPECT_EQ(position.Row, 4);
    cursor_ = position;
    shown_ += "@" + std::to_string(position.Column);
  }
  bool KeyWaiting() override {
    if (keys_.empty()) return true;
    if (keys_.front().IdleTurns == 0) return true;
    --keys_.front().IdleTurns;
    return false;
  }
  char ReadKey() override {
    EXPECT_FALSE(keys_.empty());
    const char key = keys_.front().Code;
    keys_.pop_front();
    return key;
  }
  std::string ReadLine() override { return {}; }
  void WriteErrorLine(std::string_view line) override { ADD_FAILURE() << line; }

  /// Shown, with every spinner character marked "{c}": its colour is drawn at
  /// random and may be yellow too.
  [[nodiscard]] std::string ShownWithSpinnerColoursAlike() const {
    std::string shown = shown_;
    for (const char spinner : std::string_view("|/-\\")) {
      const std::string yellow = std::string("{Y}") + spinner;
      for (std::size_t at = shown.find(yellow); at != std::string::npos;
           at = shown.find(yellow, at)) {
        shown.replace(at, 3, "{c}");
      }
    }
    return shown;
  }

 private:
  std::deque<Key> keys_;
  std::string shown_;
  CursorPosition cursor_{4, 10};
};

TEST(DescriptionEditor, SpinsWhileNoKeyIsWaitingAtTheTypingPosition) {
  TypingConsole console({{3, 'h'}, {0, 'i'}, {1, '\b'}, {0, '\r'}});
  EXPECT_EQ(EditLine(console, "old", 50), "h");
  EXPECT_EQ(console.ShownWithSpinnerColoursAlike(),
            "@10{c}/@10{c}-@10{c}\\"  // three turns of the spinner, from "/"
            "@10{Y}h"
            "@11{Y}i"
            "@12{c}|"  // the spinner goes on where it stopped
            "@12 "     // Backspace blanks the spinner's place
            "@11 ");   // Enter: a blank over the spinner
}

}  // namespace
}  // namespace vosket
