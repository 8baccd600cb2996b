#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/console/console.h"

namespace vosket {

/// A console over strings, for tests and for callers that capture output.
/// Text() is what a plain console would show; Transcript() also marks every
/// colour change as "{n}", every clear screen as "{CLS}", the bell as "{BEL}"
/// and a wait as "{WAIT n}". ErrorText() is what went to standard error.
/// Answers are taken from the queued input lines, one per read, as from a
/// pipe; when none is left, a read is RunError 100.
class MemoryConsole final : public Console {
 public:
  MemoryConsole() = default;
  explicit MemoryConsole(std::deque<std::string> inputLines) : input_(std::move(inputLines)) {}

  void SetColour(int colour) override;
  void Write(std::string_view text) override;
  void ClearScreen() override;
  void Bell() override;
  CursorPosition Cursor() override { return cursor_; }
  void MoveCursor(CursorPosition position) override { cursor_ = position; }
  bool KeyWaiting() override { return true; }
  char ReadKey() override;
  std::string ReadLine() override;
  void WriteErrorLine(std::string_view line) override;
  bool ShowsOnTerminal() override { return showsOnTerminal_; }
  std::size_t Columns() override { return columns_; }
  /// Marks the wait as "{WAIT n}" (milliseconds) without waiting.
  void Wait(std::chrono::milliseconds duration) override;
  /// The next queued line, as a pipe gives the description editor its keys.
  std::optional<std::string> ReadKeystrokeLine() override { return NextAnswer(); }

  /// Makes the console tell the program that a terminal shows its text.
  void SetShowsOnTerminal(bool on) { showsOnTerminal_ = on; }
  /// The width the console tells, as a terminal's.
  void SetColumns(std::size_t columns) { columns_ = columns; }

  void QueueInput(std::string line) { input_.push_back(std::move(line)); }
  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] const std::string& Transcript() const { return transcript_; }
  /// Every line written to standard error, each with its "\n".
  [[nodiscard]] const std::string& ErrorText() const { return errorText_; }
  [[nodiscard]] int Colour() const { return colour_; }

 private:
  std::string NextAnswer();

  std::deque<std::string> input_;
  std::string text_;
  std::string transcript_;
  std::string errorText_;
  int colour_ = colour::kLightGrey;
  CursorPosition cursor_;
  bool showsOnTerminal_ = false;
  std::size_t columns_ = kDefaultColumns;
};

}  // namespace vosket
