// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/console/input_buffer.h"

namespace vosket::terminal {

/// What the consoles of both hosts share: the input taken as keys or as
/// answer lines, the cursor as the text moves it, the line left open, the
/// bell and the colours shown only where the output shows colours. A host's
/// console shows the UTF-8 text and reads the keys typed.
class HostConsole : public Console {
 public:
  void Write(std::string_view text) final;
  void Bell() final;
  CursorPosition Cursor() final { return cursor_; }
  bool KeyWaiting() final;
  char ReadKey() final;
  std::string ReadLine() final;
  void WriteErrorLine(std::string_view line) final;
  [[nodiscard]] bool LineOpen() const final { return lineOpen_; }
  std::optional<std::string> ReadKeystrokeLine() final;

 protected:
  /// `keyboard`: the input is typed at a terminal or console window, which
  /// echoes an answer line; otherwise the answers come a line each from a
  /// pipe or a file.
  HostConsole(InputBuffer::ReadFunction read, bool keyboard)
      : input_(std::move(read)), keyboard_(keyboard) {}

  /// Shows UTF-8 bytes on the output.
  virtual void Emit(std::string_view utf8) const = 0;
  /// True when the output shows colours, and with them the bell.
  [[nodiscard]] virtual bool Colours() const = 0;
  /// True when a key is typed within a moment; none is pending.
  virtual bool KeyArrives() = 0;
  /// One key typed at the keyboard, not echoed; Enter is '\r'.
  virtual char ReadTypedKey() = 0;

  InputBuffer input_;
  const bool keyboard_;
  /// The screen's rows, where the cursor is followed as text scrolls; 0 when unknown.
  int rows_ = 0;
  CursorPosition cursor_;

 private:
  bool lineOpen_ = false;
};

}  // namespace vosket::terminal
