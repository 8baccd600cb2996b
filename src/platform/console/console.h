#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vosket {

/// The 16 text colours of the DOS console; 16-23 are 0-7 blinking.
namespace colour {
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kBrown = 6;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kLightBlue = 9;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kLightMagenta = 13;
constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr int kBlink = 16;
}  // namespace colour

/// The width of a terminal that tells none, and of the text off a terminal.
inline constexpr std::size_t kDefaultColumns = 80;

struct CursorPosition {
  int Row = 1;     // 1-based, as the DOS console counts
  int Column = 1;  // 1-based
};

/// The text console and keyboard. Text is CP437 both ways; only the platform's
/// terminal console converts it. "\n" ends a console line.
class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  /// Sets the text colour (0-15, 16-23 blinking); it stays until the next change.
  virtual void SetColour(int colour) = 0;
  virtual void Write(std::string_view text) = 0;
  void WriteLine(std::string_view text = {}) {
    Write(text);
    Write("\n");
  }
  virtual void ClearScreen() = 0;
  virtual void Bell() = 0;
  virtual CursorPosition Cursor() = 0;
  virtual void MoveCursor(CursorPosition position) = 0;

  /// True when a key is waiting to be read.
  virtual bool KeyWaiting() = 0;
  /// One key, not echoed; Enter is '\r'.
  virtual char ReadKey() = 0;
  /// One answer line, without its line end. End of input is RunError 100.
  virtual std::string ReadLine() = 0;
  /// Writes `line` (CP437) and a line end on standard error, where cron's mail
  /// and a wrapper script see why a word did not do its work; the text on
  /// standard output and its colour stay as they are.
  virtual void WriteErrorLine(std::string_view line) = 0;
  /// True when the last text written left its line unfinished.
  [[nodiscard]] virtual bool LineOpen() const { return false; }

  /// True when the text is shown on a terminal, where someone may be reading
  /// it; false when it goes to a file or a pipe (as under cron).
  virtual bool ShowsOnTerminal() { return false; }
  /// The terminal's width in columns: its own, else the COLUMNS variable,
  /// else 80; what the text should fit when ShowsOnTerminal.
  virtual std::size_t Columns() { return kDefaultColumns; }
  /// Waits for `duration`, so that whoever watches can read what is shown.
  virtual void Wait(std::chrono::milliseconds duration) { static_cast<void>(duration); }
  /// Off a terminal, the description editor's keystrokes: the characters of
  /// the next input line (0x08 is Backspace), whose end stands for Enter. On
  /// a terminal none: keys are then read one by one. End of input is RunError 100.
  virtual std::optional<std::string> ReadKeystrokeLine() { return std::nullopt; }
};

/// The console of the process: standard output, standard error and standard
/// input, with colours only when standard output is a terminal and NO_COLOR is
/// unset or empty.
std::unique_ptr<Console> MakeTerminalConsole();

/// Writes `line` and a line end on standard error. When standard output goes
/// to the same terminal or file and its last line is unfinished
/// (`outputLineOpen`), the line starts on a line of its own.
void WriteErrorLine(std::string_view line, bool outputLineOpen);

}  // namespace vosket
