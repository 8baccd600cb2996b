// The console on Windows. On a console window text goes out as UTF-16
// (WriteConsoleW), with the escape sequences of the POSIX terminal where
// virtual-terminal processing can be turned on and through the console's own
// colour attributes where it cannot. Keys are read as console key events,
// without echo. Redirected output and NO_COLOR give plain UTF-8 text, and
// piped input gives one answer per line, as on Linux.

#include "platform/console/console_windows.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/console/host_console.h"
#include "platform/console/input_buffer.h"
#include "platform/console/terminal_codes.h"
#include "platform/process/environment.h"
#include "platform/process/run_error.h"
#include "platform/windows_api.h"
#include "text/cp437.h"

namespace vosket {

namespace terminal {

unsigned short ConsoleAttribute(int colour, unsigned short original) {
  const unsigned code = static_cast<unsigned>(colour) & 0x1Fu;
  const unsigned foreground = (code & 0x10u) != 0 ? code & 0x07u : code & 0x0Fu;
  return static_cast<unsigned short>((original & 0xFFF0u) | foreground);
}

namespace {

/// How long KeyWaiting waits for a key before it says no, so that a loop
/// that animates while it waits neither floods the screen nor burns the CPU.
constexpr DWORD kKeyWaitMilliseconds = 50;

// The console modes to put back when Ctrl+C or a closed window ends the run.
HANDLE gInput = nullptr;
DWORD gInputMode = 0;
bool gInputChanged = false;
HANDLE gOutput = nullptr;
DWORD gOutputMode = 0;
bool gOutputChanged = false;

BOOL WINAPI RestoreConsoleModes(DWORD /*event*/) {
  if (gInputChanged) ::SetConsoleMode(gInput, gInputMode);
  if (gOutputChanged) ::SetConsoleMode(gOutput, gOutputMode);
  return FALSE;  // the system's own handling ends the run
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

/// Keys are read one by one without echo while this lives; Ctrl+C still
/// ends the run.
class KeyMode {
 public:
  explicit KeyMode(HANDLE input) : input_(input) {
    if (!::GetConsoleMode(input, &saved_)) return;
    gInput = input;
    gInputMode = saved_;
    gInputChanged = true;
    const DWORD keys = (saved_ & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) |
                       ENABLE_PROCESSED_INPUT;
    active_ = ::SetConsoleMode(input, keys) != 0;
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;
  ~KeyMode() {
    if (active_) ::SetConsoleMode(input_, saved_);
    gInputChanged = false;
  }

 private:
  HANDLE input_;
  DWORD saved_ = 0;
  bool active_ = false;
};

bool IsCharacterKey(const INPUT_RECORD& record) {
  return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
         record.Event.KeyEvent.uChar.UnicodeChar != 0;
}

class WindowsConsole final : public HostConsole {
 public:
  WindowsConsole(HANDLE input, HANDLE output)
      : HostConsole([this](char* bytes, std::size_t size) { return ReadInput(bytes, size); },
                    IsConsole(input)),
        in_(input),
        out_(output),
        outputConsole_(IsConsole(output)) {
    const bool colours = outputConsole_ && GetEnvironment("NO_COLOR").value_or("").empty();
    if (colours) {
      CONSOLE_SCREEN_BUFFER_INFO info{};
      if (::GetConsoleScreenBufferInfo(out_, &info)) originalAttributes_ = info.wAttributes;
      DWORD mode = 0;
      ::GetConsoleMode(out_, &mode);
      gOutput = out_;
      gOutputMode = mode;
      if (::SetConsoleMode(out_,
                           mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
        gOutputChanged = true;
        escapes_ = true;
      } else {
        attributes_ = true;
      }
    }
    ::SetConsoleCtrlHandler(RestoreConsoleModes, TRUE);
    MeasureScreen();
  }
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;
  ~WindowsConsole() override {
    // The prompt should not come back in the last colour of the run.
    if (coloured_ && escapes_) Emit("\x1b[0m");
    if (coloured_ && attributes_) ::SetConsoleTextAttribute(out_, originalAttributes_);
    if (gOutputChanged) ::SetConsoleMode(gOutput, gOutputMode);
    gOutputChanged = false;
    ::SetConsoleCtrlHandler(RestoreConsoleModes, FALSE);
  }

  void SetColour(int colour) override {
    if (escapes_) Emit(ColourSequence(colour));
    if (attributes_) ::SetConsoleTextAttribute(out_, ConsoleAttribute(colour, originalAttributes_));
    coloured_ = coloured_ || escapes_ || attributes_;
  }

  void ClearScreen() override {
    if (escapes_) Emit(kClearScreen);
    if (attributes_) ClearWindow();
    cursor_ = CursorPosition{};
    MeasureScreen();
  }

  void MoveCursor(CursorPosition position) override {
    cursor_ = position;
    if (escapes_) Emit(MoveCursorSequence(position));
    if (attributes_) {
      CONSOLE_SCREEN_BUFFER_INFO info{};
      if (!::GetConsoleScreenBufferInfo(out_, &info)) return;
      const COORD at{static_cast<SHORT>(info.srWindow.Left + position.Column - 1),
                     static_cast<SHORT>(info.srWindow.Top + position.Row - 1)};
      ::SetConsoleCursorPosition(out_, at);
    }
  }

  bool ShowsOnTerminal() override { return outputConsole_; }

  std::size_t Columns() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    return TerminalColumns(outputConsole_ && ::GetConsoleScreenBufferInfo(out_, &info)
                               ? info.srWindow.Right - info.srWindow.Left + 1
                               : 0);
  }

  void Wait(std::chrono::milliseconds duration) override {
    ::Sleep(static_cast<DWORD>(duration.count()));
  }

 private:
  [[nodiscard]] bool Colours() const override { return escapes_ || attributes_; }

  bool KeyArrives() override {
    const ULONGLONG deadline = ::GetTickCount64() + kKeyWaitMilliseconds;
    while (true) {
      INPUT_RECORD record{};
      DWORD count = 0;
      while (::PeekConsoleInputW(in_, &record, 1, &count) && count == 1) {
        if (IsCharacterKey(record)) return true;
        ::ReadConsoleInputW(in_, &record, 1, &count);  // a key let go, the mouse, a resize
      }
      const ULONGLONG now = ::GetTickCount64();
      if (now >= deadline) return false;
      if (::WaitForSingleObject(in_, static_cast<DWORD>(deadline - now)) != WAIT_OBJECT_0) {
        return false;
      }
    }
  }

  char ReadTypedKey() override {
    if (input_.HasPending()) return *input_.NextByte();
    KeyMode keys(in_);
    while (true) {
      INPUT_RECORD record{};
      DWORD count = 0;
      if (!::ReadConsoleInputW(in_, &record, 1, &count) || count == 0) {
        throw RunError{dos_error::kReadPastEnd, std::string(kInputEnded), {}};
      }
      if (!IsCharacterKey(record)) continue;
      const wchar_t key = record.Event.KeyEvent.uChar.UnicodeChar;
      if (key == L'\n' || key == L'\r') return '\r';
      return Utf8ToCp437(windows::Utf8FromWide(std::wstring_view(&key, 1))).front();
    }
  }

  void Emit(std::string_view utf8) const override {
    if (outputConsole_) {
      const std::wstring wide = windows::WideFromUtf8(utf8);
      std::wstring_view rest = wide;
      while (!rest.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
        if (!::WriteConsoleW(out_, rest.data(), piece, &written, nullptr) || written == 0) return;
        rest.remove_prefix(written);
      }
      return;
    }
    while (!utf8.empty()) {
      DWORD written = 0;
      const auto piece = static_cast<DWORD>(std::min<std::size_t>(utf8.size(), 1u << 30));
      if (!::WriteFile(out_, utf8.data(), piece, &written, nullptr) || written == 0) {
        return;  // nowhere to show it
      }
      utf8.remove_prefix(written);
    }
  }

  void MeasureScreen() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    rows_ = (escapes_ || attributes_) && ::GetConsoleScreenBufferInfo(out_, &info)
                ? info.srWindow.Bottom - info.srWindow.Top + 1
                : 0;
  }

  void ClearWindow() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(out_, &info)) return;
    const DWORD width =
        static_cast<DWORD>(info.srWindow.Right) - static_cast<DWORD>(info.srWindow.Left) + 1;
    for (SHORT row = info.srWindow.Top; row <= info.srWindow.Bottom; ++row) {
      const COORD start{info.srWindow.Left, row};
      DWORD done = 0;
      ::FillConsoleOutputCharacterW(out_, L' ', width, start, &done);
      ::FillConsoleOutputAttribute(out_, info.wAttributes, width, start, &done);
    }
    ::SetConsoleCursorPosition(out_, COORD{info.srWindow.Left, info.srWindow.Top});
  }

  /// Input for the line buffer: a console line in UTF-8, or the pipe's bytes.
  std::size_t ReadInput(char* bytes, std::size_t size) {
    if (!keyboard_) {
      DWORD got = 0;
      const auto piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
      if (!::ReadFile(in_, bytes, piece, &got, nullptr)) return 0;
      return got;
    }
    // Each UTF-16 unit becomes at most three bytes of UTF-8.
    std::wstring wide(std::max<std::size_t>(size / 3, 1), L'\0');
    DWORD got = 0;
    if (!::ReadConsoleW(in_, wide.data(), static_cast<DWORD>(wide.size()), &got, nullptr)) return 0;
    // Ctrl+Z at the start of a line ends the console's input, as Ctrl+D does on Linux.
    if (got == 0 || wide[0] == L'\x1A') return 0;
    const std::string utf8 = windows::Utf8FromWide(std::wstring_view(wide.data(), got));
    const std::size_t length = std::min(utf8.size(), size);
    std::copy_n(utf8.begin(), length, bytes);
    return length;
  }

  HANDLE in_;
  HANDLE out_;
  bool outputConsole_;
  bool escapes_ = false;
  bool attributes_ = false;
  bool coloured_ = false;
  WORD originalAttributes_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
};

}  // namespace

std::unique_ptr<Console> MakeHandleConsole(void* input, void* output) {
  return std::make_unique<WindowsConsole>(static_cast<HANDLE>(input), static_cast<HANDLE>(output));
}

}  // namespace terminal

namespace {

/// True when both handles lead to the same console window or file.
bool SameDestination(HANDLE first, HANDLE second) {
  if (first == second) return true;
  DWORD mode = 0;
  if (::GetConsoleMode(first, &mode) && ::GetConsoleMode(second, &mode)) return true;
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  if (!::GetFileInformationByHandle(first, &a) || !::GetFileInformationByHandle(second, &b)) {
    return false;
  }
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

void WriteErrorLine(std::string_view line, bool outputLineOpen) {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  std::string text;
  if (outputLineOpen && SameDestination(output, error)) text += '\n';
  text += line;
  text += '\n';
  DWORD mode = 0;
  if (::GetConsoleMode(error, &mode)) {
    const std::wstring wide = windows::WideFromUtf8(text);
    DWORD written = 0;
    ::WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!::WriteFile(error, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
        written == 0) {
      return;
    }
    rest.remove_prefix(written);
  }
}

std::unique_ptr<Console> MakeTerminalConsole() {
  // The runtime error line leaves standard error with the same LF line end
  // as on Linux, not the C runtime's CR LF.
  ::_setmode(::_fileno(stderr), _O_BINARY);
  return terminal::MakeHandleConsole(::GetStdHandle(STD_INPUT_HANDLE),
                                     ::GetStdHandle(STD_OUTPUT_HANDLE));
}

}  // namespace vosket
