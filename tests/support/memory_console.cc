#include "support/memory_console.h"

#include "platform/console/terminal_codes.h"
#include "platform/process/run_error.h"

namespace vosket {

void MemoryConsole::SetColour(int colour) {
  colour_ = colour;
  transcript_ += "{" + std::to_string(colour) + "}";
}

void MemoryConsole::Write(std::string_view text) {
  text_ += text;
  transcript_ += text;
  terminal::AdvanceCursor(cursor_, text);
}

void MemoryConsole::ClearScreen() {
  transcript_ += "{CLS}";
  cursor_ = CursorPosition{};
}

void MemoryConsole::WriteErrorLine(std::string_view line) {
  errorText_ += line;
  errorText_ += '\n';
}

void MemoryConsole::Bell() { transcript_ += "{BEL}"; }

void MemoryConsole::Wait(std::chrono::milliseconds duration) {
  transcript_ += "{WAIT " + std::to_string(duration.count()) + "}";
}

std::string MemoryConsole::NextAnswer() {
  if (input_.empty()) {
    throw RunError{dos_error::kReadPastEnd, "reading the keyboard: input ended", {}};
  }
  std::string line = std::move(input_.front());
  input_.pop_front();
  return line;
}

char MemoryConsole::ReadKey() {
  const std::string line = NextAnswer();
  return line.empty() ? '\r' : line.front();
}

std::string MemoryConsole::ReadLine() {
  std::string line = NextAnswer();
  // A piped answer is shown as a terminal would echo it.
  WriteLine(line);
  return line;
}

}  // namespace vosket
