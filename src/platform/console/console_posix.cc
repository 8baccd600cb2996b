#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <thread>

#include "platform/console/console.h"
#include "platform/console/host_console.h"
#include "platform/console/input_buffer.h"
#include "platform/console/terminal_codes.h"
#include "platform/process/environment.h"
#include "platform/process/run_error.h"
#include "text/cp437.h"

namespace vosket {

namespace terminal {

namespace {

/// How long KeyWaiting waits for a key before it says no, so that a loop
/// that animates while it waits neither floods the screen nor burns the CPU.
constexpr int kKeyWaitMilliseconds = 50;

// The terminal settings to put back when a signal ends the run in key mode.
int gRawFd = -1;
termios gSavedSettings{};
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction gPreviousActions[std::size(kEndingSignals)];

extern "C" void RestoreTerminalAndResignal(int signalNumber) {
  if (gRawFd >= 0) ::tcsetattr(gRawFd, TCSANOW, &gSavedSettings);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (kEndingSignals[i] == signalNumber) ::sigaction(signalNumber, &gPreviousActions[i], nullptr);
  }
  ::raise(signalNumber);
}

/// Keys are read one by one without echo while this lives; the terminal's
/// settings come back at its end, also when a signal ends the run.
class KeyMode {
 public:
  explicit KeyMode(int fd) : fd_(fd) {
    if (::tcgetattr(fd, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    gRawFd = fd;
    gSavedSettings = saved_;
    struct sigaction action {};
    action.sa_handler = RestoreTerminalAndResignal;
    ::sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      ::sigaction(kEndingSignals[i], &action, &gPreviousActions[i]);
    }
    active_ = ::tcsetattr(fd, TCSANOW, &raw) == 0;
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;
  ~KeyMode() {
    if (gRawFd < 0) return;
    if (active_) ::tcsetattr(fd_, TCSANOW, &saved_);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      ::sigaction(kEndingSignals[i], &gPreviousActions[i], nullptr);
    }
    gRawFd = -1;
  }

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

class DescriptorConsole final : public HostConsole {
 public:
  DescriptorConsole(int inputFd, int outputFd)
      : HostConsole(
            [inputFd](char* bytes, std::size_t size) { return ReadInput(inputFd, bytes, size); },
            ::isatty(inputFd) == 1),
        in_(inputFd),
        out_(outputFd),
        outputTerminal_(::isatty(outputFd) == 1),
        escapes_(outputTerminal_ && GetEnvironment("NO_COLOR").value_or("").empty()) {
    MeasureScreen();
  }
  DescriptorConsole(const DescriptorConsole&) = delete;
  DescriptorConsole& operator=(const DescriptorConsole&) = delete;
  ~DescriptorConsole() override {
    // The shell's prompt should not come back in the last colour of the run.
    if (coloured_) Emit("\x1b[0m");
  }

  void SetColour(int colour) override {
    if (!escapes_) return;
    Emit(ColourSequence(colour));
    coloured_ = true;
  }

  void ClearScreen() override {
    if (escapes_) Emit(kClearScreen);
    cursor_ = CursorPosition{};
    MeasureScreen();
  }

  void MoveCursor(CursorPosition position) override {
    cursor_ = position;
    if (escapes_) Emit(MoveCursorSequence(position));
  }

  bool ShowsOnTerminal() override { return outputTerminal_; }

  std::size_t Columns() override {
    winsize size{};
    return TerminalColumns(outputTerminal_ && ::ioctl(out_, TIOCGWINSZ, &size) == 0 ? size.ws_col
                                                                                    : 0);
  }

  void Wait(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }

 private:
  [[nodiscard]] bool Colours() const override { return escapes_; }

  bool KeyArrives() override {
    KeyMode keys(in_);
    pollfd input{in_, POLLIN, 0};
    int ready = 0;
    do {
      ready = ::poll(&input, 1, kKeyWaitMilliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
  }

  char ReadTypedKey() override {
    KeyMode keys(in_);
    const std::optional<char> lead = NextByte(true);
    if (!lead) throw RunError{dos_error::kReadPastEnd, std::string(kInputEnded), {}};
    if (*lead == '\n' || *lead == '\r') return '\r';
    if (*lead == '\x7F') return '\b';  // the Backspace key of today's terminals
    std::string key(1, *lead);
    const std::size_t length = Utf8Length(static_cast<unsigned char>(*lead));
    while (key.size() < length) {
      const std::optional<char> next = NextByte(false);
      if (!next) break;
      if ((static_cast<unsigned char>(*next) & 0xC0u) != 0x80u) {
        input_.PutBack();  // not part of this key: leave it for the next read
        break;
      }
      key += *next;
    }
    return Utf8ToCp437(key).front();
  }

  void Emit(std::string_view bytes) const override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(out_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;  // nowhere to show it
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void MeasureScreen() {
    winsize size{};
    rows_ = escapes_ && ::ioctl(out_, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
  }

  static std::size_t ReadInput(int fd, char* bytes, std::size_t size) {
    ssize_t got = 0;
    do {
      got = ::read(fd, bytes, size);
    } while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  }

  /// The next input byte; with `wait` unset, only one that is already there
  /// or arrives at once (the rest of a key's UTF-8 sequence).
  std::optional<char> NextByte(bool wait) {
    if (!wait && !input_.HasPending()) {
      pollfd input{in_, POLLIN, 0};
      if (::poll(&input, 1, kKeyWaitMilliseconds) <= 0) return std::nullopt;
    }
    return input_.NextByte();
  }

  int in_;
  int out_;
  bool outputTerminal_;
  bool escapes_;
  bool coloured_ = false;
};

}  // namespace

std::unique_ptr<Console> MakeDescriptorConsole(int inputFd, int outputFd) {
  return std::make_unique<DescriptorConsole>(inputFd, outputFd);
}

}  // namespace terminal

std::unique_ptr<Console> MakeTerminalConsole() { return terminal::MakeDescriptorConsole(0, 1); }

namespace {

/// True when both descriptors lead to the same terminal or file.
bool SameDestination(int first, int second) {
  struct stat a {};
  struct stat b {};
  if (::fstat(first, &a) != 0 || ::fstat(second, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void WriteErrorLine(std::string_view line, bool outputLineOpen) {
  std::string text;
  if (outputLineOpen && SameDestination(1, 2)) text += '\n';
  text += line;
  text += '\n';
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = ::write(2, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace vosket
