#include "platform/console/host_console.h"

#include <algorithm>

#include "platform/console/terminal_codes.h"
#include "text/cp437.h"

namespace vosket::terminal {

void HostConsole::Write(std::string_view text) {
  if (!text.empty()) lineOpen_ = text.back() != '\n';
  AdvanceCursor(cursor_, text, rows_);
  if (Colours()) {
    Emit(Cp437ToUtf8(text));
    return;
  }
  std::string quiet(text);
  std::erase(quiet, '\a');  // no bell without colours
  Emit(Cp437ToUtf8(quiet));
}

void HostConsole::Bell() {
  if (Colours()) Emit("\a");
}

bool HostConsole::KeyWaiting() { return !keyboard_ || input_.HasPending() || KeyArrives(); }

char HostConsole::ReadKey() {
  if (keyboard_) return ReadTypedKey();
  const std::string line = input_.NextLine();
  return line.empty() ? '\r' : line.front();
}

std::string HostConsole::ReadLine() {
  std::string line = input_.NextLine();
  if (keyboard_) {
    AdvanceCursor(cursor_, "\n", rows_);  // the keyboard's echo showed the line and its Enter
  } else {
    WriteLine(line);  // nothing echoed a piped answer
  }
  lineOpen_ = false;
  return line;
}

void HostConsole::WriteErrorLine(std::string_view line) {
  vosket::WriteErrorLine(Cp437ToUtf8(line), lineOpen_);
  // Where both go to one place, the open line has just been ended.
  lineOpen_ = false;
}

std::optional<std::string> HostConsole::ReadKeystrokeLine() {
  if (keyboard_) return std::nullopt;
  return input_.NextLine();
}

}  // namespace vosket::terminal
