#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vosket::testing {

/// The words that come before a program of the build's on a command line
/// that starts it on this machine: on a cross build, the emulator its tests
/// run under (qemu-user with the target's libraries); none on a native build.
const std::vector<std::string>& EmulatorWords();

/// True where the tests, and every program they start, run under an emulator.
inline bool UnderEmulation() { return !EmulatorWords().empty(); }

/// `text` as one word of a POSIX shell line, in single quotes.
std::string ShellQuoted(const std::string& text);

/// What a shell line or PATH finds to start `binary`: the binary itself on a
/// native build; under emulation a script of the same name, in a directory of
/// its own that lasts as long as the test program, that runs the binary
/// through the emulator.
std::filesystem::path ShellCommandFor(const std::filesystem::path& binary);

}  // namespace vosket::testing
