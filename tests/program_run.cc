#include "program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "demo_bbs.h"
#include "support/emulator.h"
#include "support/temp_directory.h"

namespace vosket::testing {

std::vector<std::string> ProgramStart(const std::filesystem::path& binary) {
  std::vector<std::string> words = EmulatorWords();
  words.push_back(binary.string());
  return words;
}

ProgramResult RunProgram(const std::filesystem::path& binary,
                         const std::filesystem::path& workingDirectory, const ProgramCall& call) {
  const TempDirectory capture;
  const std::filesystem::path out = capture.Path() / "out";
  const std::filesystem::path err = capture.Path() / "err";
  const std::filesystem::path rc = capture.Path() / "rc";

  std::string program = "env -i PATH=/usr/bin:/bin TZ=UTC SOURCE_DATE_EPOCH=1741305600";
  for (const std::string& setting : call.Environment) program += " " + ShellQuoted(setting);
  for (const std::string& word : ProgramStart(binary)) program += " " + ShellQuoted(word);
  for (const std::string& word : call.Words) program += " " + ShellQuoted(word);

  // The limits apply to the program alone, in a shell of its own.
  std::string command = "cd " + ShellQuoted(workingDirectory.string()) + " && (";
  if (!call.Limits.empty()) command += call.Limits + "; ";
  command += "exec ";
  if (!call.Under.empty()) command += call.Under + " ";
  command += program + ") >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
  if (call.Input) {
    command += " <<'VOSKET_TEST_INPUT'\n" + *call.Input + "VOSKET_TEST_INPUT\n";
  } else {
    command += " </dev/null\n";
  }
  command += "echo $? >" + ShellQuoted(rc.string()) + "\n";
  if (std::system(command.c_str()) == -1) throw std::runtime_error("cannot start a shell");

  ProgramResult result;
  result.ExitCode = std::stoi(capture.ReadFile("rc").value_or("-1"));
  result.Out = capture.ReadFile("out").value_or("");
  result.Err = capture.ReadFile("err").value_or("");
  return result;
}

bool ShellLimitsApply() { return true; }

bool HostHoldsLongNames() { return true; }  // the name is the CP437 bytes themselves

std::optional<std::string> AsAnotherUser(unsigned user) {
  if (::geteuid() != 0) return "";
  if (!std::filesystem::exists("/usr/bin/setpriv")) return std::nullopt;
  const std::string id = std::to_string(user);
  return "/usr/bin/setpriv --reuid=" + id + " --regid=" + id + " --clear-groups";
}

StartedProgram::StartedProgram(const std::filesystem::path& binary,
                               const std::filesystem::path& workingDirectory,
                               const std::vector<std::string>& words,
                               const std::vector<std::string>& extraEnvironment) {
  // Everything the child needs is made before the fork.
  std::vector<std::string> arguments = ProgramStart(binary);
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "TZ=UTC",
                                          "SOURCE_DATE_EPOCH=1741305600"};
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& setting : environment) envp.push_back(setting.data());
  envp.push_back(nullptr);
  const std::string directory = workingDirectory.string();

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot start a program");
  if (pid_ == 0) {
    const int nothing = ::open("/dev/null", O_RDWR);
    if (nothing < 0 || ::chdir(directory.c_str()) != 0) ::_exit(127);
    ::dup2(nothing, 0);
    ::dup2(nothing, 1);
    ::dup2(nothing, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
}

StartedProgram::~StartedProgram() {
  if (pid_ > 0) End(SIGKILL);
}

int StartedProgram::End(int signalNumber) {
  if (signalNumber != 0) ::kill(pid_, signalNumber);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

}  // namespace vosket::testing
