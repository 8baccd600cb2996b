#include "program_run.h"

#include <cstdlib>
#include <stdexcept>

#include "support/temp_directory.h"

namespace vosket::testing {

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& binary,
                         const std::filesystem::path& workingDirectory, const ProgramCall& call) {
  const TempDirectory capture;
  const std::filesystem::path out = capture.Path() / "out";
  const std::filesystem::path err = capture.Path() / "err";
  const std::filesystem::path rc = capture.Path() / "rc";

  std::string program = "env -i PATH=/usr/bin:/bin TZ=UTC SOURCE_DATE_EPOCH=1741305600";
  for (const std::string& setting : call.Environment) program += " " + Quoted(setting);
  program += " " + Quoted(binary.string());
  for (const std::string& word : call.Words) program += " " + Quoted(word);

  // The limits apply to the program alone, in a shell of its own.
  std::string command = "cd " + Quoted(workingDirectory.string()) + " && (";
  if (!call.Limits.empty()) command += call.Limits + "; ";
  command += "exec " + program + ") >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
  if (call.Input) {
    command += " <<'VOSKET_TEST_INPUT'\n" + *call.Input + "VOSKET_TEST_INPUT\n";
  } else {
    command += " </dev/null\n";
  }
  command += "echo $? >" + Quoted(rc.string()) + "\n";
  if (std::system(command.c_str()) == -1) throw std::runtime_error("cannot start a shell");

  ProgramResult result;
  result.ExitCode = std::stoi(capture.ReadFile("rc").value_or("-1"));
  result.Out = capture.ReadFile("out").value_or("");
  result.Err = capture.ReadFile("err").value_or("");
  return result;
}

std::string Repeated(const std::string& text, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

}  // namespace vosket::testing
