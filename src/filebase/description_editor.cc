#include "filebase/description_editor.h"

#include <optional>
#include <string_view>

#include "platform/console/console.h"
#include "platform/process/random.h"

namespace vosket {

namespace {

constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr std::string_view kSpinner = "|/-\\";
/// The spinner may take any of the 16 colours or their 8 blinking forms.
constexpr int kSpinnerColours = 24;

/// Where the keys come from: one by one from the terminal, or the characters
/// of one input line followed by Enter.
class KeySource {
 public:
  explicit KeySource(Console& screen) : screen_(screen), typed_(screen.ReadKeystrokeLine()) {}

  char Next() {
    if (!typed_) return screen_.ReadKey();
    return next_ < typed_->size() ? (*typed_)[next_++] : kEnter;
  }

 private:
  Console& screen_;
  std::optional<std::string> typed_;
  std::size_t next_ = 0;
};

}  // namespace

std::string EditLine(Console& screen, std::string text, std::size_t maximum) {
  const CursorPosition start = screen.Cursor();
  const auto column = [&start](std::size_t typed) {
    return CursorPosition{start.Row, start.Column + static_cast<int>(typed)};
  };
  KeySource keys(screen);
  std::size_t typed = 0;
  std::size_t spinner = 0;
  while (true) {
    while (!screen.KeyWaiting()) {
      spinner = (spinner + 1) % kSpinner.size();
      screen.MoveCursor(column(typed));
      screen.SetColour(RandomBelow(kSpinnerColours));
      screen.Write(kSpinner.substr(spinner, 1));
    }
    screen.MoveCursor(column(typed));
    const char key = keys.Next();
    if (key == kEnter) break;
    if (key == kBackspace) {
      if (typed > 0) {
        screen.Write(" ");
        text.resize(--typed);
      }
    } else if (static_cast<unsigned char>(key) >= 0x20) {
      if (typed < maximum) {
        text.resize(typed++);
        text += key;
        screen.SetColour(colour::kYellow);
        screen.Write(std::string(1, key));
      } else {
        screen.Bell();
      }
    }
  }
  screen.Write(" ");  // over the spinner
  return text;
}

}  // namespace vosket
