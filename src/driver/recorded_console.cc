#include "driver/recorded_console.h"

#include "platform/process/run_error.h"

namespace vosket {

void RecordedConsole::SetColour(int colour) { steps_.push_back({Kind::Colour, colour, 0, {}}); }

void RecordedConsole::Write(std::string_view text) {
  if (text.empty()) return;
  // Neighbouring text is kept as one step.
  if (steps_.size() > sealed_ && steps_.back().What == Kind::Text) {
    steps_.back().Text.append(text);
  } else {
    steps_.push_back({Kind::Text, 0, 0, std::string(text)});
  }
  lineOpen_ = text.back() != '\n';
}

void RecordedConsole::ClearScreen() {
  steps_.push_back({Kind::Clear, 0, 0, {}});
  lineOpen_ = false;
  cursor_ = {};
}

void RecordedConsole::Bell() { steps_.push_back({Kind::Bell, 0, 0, {}}); }

void RecordedConsole::MoveCursor(CursorPosition position) {
  steps_.push_back({Kind::Move, position.Row, position.Column, {}});
  cursor_ = position;
}

char RecordedConsole::ReadKey() {
  throw RunError{dos_error::kReadPastEnd, "reading the keyboard", {}};
}

std::string RecordedConsole::ReadLine() {
  throw RunError{dos_error::kReadPastEnd, "reading the keyboard", {}};
}

void RecordedConsole::WriteErrorLine(std::string_view line) {
  steps_.push_back({Kind::ErrorLine, 0, 0, std::string(line)});
}

void RecordedConsole::Wait(std::chrono::milliseconds duration) {
  steps_.push_back({Kind::Wait, static_cast<int>(duration.count()), 0, {}});
}

std::size_t RecordedConsole::Mark() {
  sealed_ = steps_.size();
  return sealed_;
}

void RecordedConsole::Replay(Console& console) const { Replay(console, steps_.size()); }

void RecordedConsole::Replay(Console& console, std::size_t mark) const {
  for (std::size_t at = 0; at < mark && at < steps_.size(); ++at) {
    const Step& step = steps_[at];
    switch (step.What) {
      case Kind::Colour:
        console.SetColour(step.Number);
        break;
      case Kind::Text:
        console.Write(step.Text);
        break;
      case Kind::Clear:
        console.ClearScreen();
        break;
      case Kind::Bell:
        console.Bell();
        break;
      case Kind::Move:
        console.MoveCursor({step.Number, step.Second});
        break;
      case Kind::ErrorLine:
        console.WriteErrorLine(step.Text);
        break;
      case Kind::Wait:
        console.Wait(std::chrono::milliseconds(step.Number));
        break;
    }
  }
}

}  // namespace vosket
