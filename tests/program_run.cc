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

std::string HelpScreenText() {
  return "Vosket V3.0\n" + Repeated("\xE2\x95\x90", 60) +
         "\n"
         "Enter any combination of One or Multiple Commands\n"
         "\n"
         "CFG       CONFIGURATION PROGRAM! \n"
         "CDCFG     CD UTILITY CONFIGURATION PROGRAM! \n"
         "\n"
         "USERS  Sorted User List for BBS    CG     Calls/Day Graph\n"
         "M      Message Posters Bulletin    C      Callers Bulletin\n"
         "DLK    Downloaders (K) Bulletin    DL     Downloaders (#) Bulletin\n"
         "ULK    Uploaders (K) Bulletin      UL     Uploaders (#) Bulletin\n"
         "PG1    15 Day Usage/Day Graph      PG2    Usage/ 7 Day Graph (3D)\n"
         "CDS    CD Online Bulletin Swapper  BDAY   Users With Birthdays\n"
         "NUMS   Phone Numbers Bulletin      SEX    Male/Female Bulletin\n"
         "FO:{conf}  Turns Files in {conf} Online/Offline - Only One {conf}\n"
         "USER -/+  Makes a User Info List (- Alias) or (+ Real Names)\n"
         "PH -/+  Makes a Phone # Listing (- Alias) or (+ Real Names)\n"
         "SM:{#1},{#2}  Send's User {#1} the {#2} from SM.TXT as a SHORTMSG\n"
         "FL:{cfg}  Generates a file list using the file {cfg}\n"
         "FD:{path} Updates FD LastCall Info Ex. FD:C:\\FD\\LASTCALL.FD\n"
         "YD:{path}-{output} Generates Yesterday's FrontDoor Activity Bulletin\n"
         "MOD:{.DIR}  Update KV File Info with the Mod Names in {.DIR}\n";
}

}  // namespace vosket::testing
