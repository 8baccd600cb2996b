#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vosket::testing {

/// The built programs under test (on Windows their names: they sit beside the tests).
inline const std::filesystem::path kVosketBinary = VOSKET_BINARY;
inline const std::filesystem::path kMakeDemoBbsBinary = MAKE_DEMO_BBS_BINARY;

/// The words that start `binary` on this host: the emulator that a cross
/// build's tests run under (qemu-user with the target's libraries), if any,
/// then the binary. POSIX hosts only.
std::vector<std::string> ProgramStart(const std::filesystem::path& binary);

/// How one program is started: always with a clean environment (PATH, TZ=UTC
/// and SOURCE_DATE_EPOCH of Friday 7 March 2025, 00:00 UTC) plus `Environment`.
struct ProgramCall {
  std::vector<std::string> Words{};
  /// Extra "NAME=value" settings.
  std::vector<std::string> Environment{};
  /// Standard input as a here-document; /dev/null when none.
  std::optional<std::string> Input{};
  /// Shell commands run just before the program, in the same shell ("ulimit -f 1").
  std::string Limits{};
  /// A command the program is run under ("setpriv --reuid=65534 ...").
  std::string Under{};
};

struct ProgramResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

/// Runs `binary` in `workingDirectory` and collects its exit code and output.
/// On Windows a relative `binary` is taken from the test program's directory.
ProgramResult RunProgram(const std::filesystem::path& binary,
                         const std::filesystem::path& workingDirectory, const ProgramCall& call);

/// True where RunProgram can apply ProgramCall::Limits (a POSIX shell's).
bool ShellLimitsApply();
/// Why a test that needs such a limit is skipped where there is none.
inline constexpr const char* kNoFileSizeLimit =
    "Windows has no file size limit for one process (ulimit -f); the fault walk fails writes there "
    "instead";

/// True where the host's files may have a name of 255 CP437 letters beyond
/// ASCII; false where it keeps names as UTF-8 within 255 bytes (Wine on Linux).
bool HostHoldsLongNames();

/// A path as UTF-8 text, for the environment settings of a ProgramCall.
std::string Utf8Path(const std::filesystem::path& path);

/// A program started in the background with the environment of RunProgram
/// and no input or output, for tests that end it with a signal.
class StartedProgram {
 public:
  StartedProgram(const std::filesystem::path& binary, const std::filesystem::path& workingDirectory,
                 const std::vector<std::string>& words,
                 const std::vector<std::string>& environment = {});
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  /// Kills a program that is still running.
  ~StartedProgram();

  /// Sends `signalNumber` (none with 0) and waits for the end; the wait status.
  int End(int signalNumber);

 private:
  int pid_ = -1;
};

/// `count` copies of `text`.
std::string Repeated(const std::string& text, std::size_t count);

}  // namespace vosket::testing
