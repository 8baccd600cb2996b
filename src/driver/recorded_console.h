#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"

namespace vosket {

/// The console of a word run on a thread of its own: it keeps what the word
/// writes, in order, for the run to show on the real console once every word
/// before it has been shown. A word that runs there asks nothing, so a
/// question is the end of input (RunError 100).
class RecordedConsole final : public Console {
 public:
  /// `showsOnTerminal` as the real console answers it.
  explicit RecordedConsole(bool showsOnTerminal) : showsOnTerminal_(showsOnTerminal) {}

  void SetColour(int colour) override;
  void Write(std::string_view text) override;
  void ClearScreen() override;
  void Bell() override;
  CursorPosition Cursor() override { return cursor_; }
  void MoveCursor(CursorPosition position) override;
  bool KeyWaiting() override { return false; }
  char ReadKey() override;
  std::string ReadLine() override;
  void WriteErrorLine(std::string_view line) override;
  [[nodiscard]] bool LineOpen() const override { return lineOpen_; }
  bool ShowsOnTerminal() override { return showsOnTerminal_; }
  void Wait(std::chrono::milliseconds duration) override;

  /// How far the text has come: what Replay up to this mark shows is
  /// everything written before it, and nothing written after it.
  std::size_t Mark();
  /// Writes everything kept to `console`, in the order it was written, or
  /// what was kept before `mark`.
  void Replay(Console& console) const;
  void Replay(Console& console, std::size_t mark) const;

 private:
  enum class Kind { Colour, Text, Clear, Bell, Move, ErrorLine, Wait };
  struct Step {
    Kind What;
    int Number = 0;
    int Second = 0;
    std::string Text;
  };

  bool showsOnTerminal_;
  bool lineOpen_ = false;
  CursorPosition cursor_;
  std::vector<Step> steps_;
  /// Steps before this one take no more text.
  std::size_t sealed_ = 0;
};

}  // namespace vosket
