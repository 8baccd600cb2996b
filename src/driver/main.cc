#include <memory>
#include <new>
#include <string>
#include <vector>

#include "boardcheck/boardcheck.h"
#include "driver/driver.h"
#include "driver/help_screen.h"
#include "driver/program_name.h"
#include "driver/thread_setting.h"
#include "platform/console/console.h"
#include "platform/process/command_line.h"
#include "platform/process/environment.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "platform/process/run_signals.h"
#include "platform/process/threads.h"

namespace {

bool IsHelpOption(const std::string& word) {
  return word == "--help" || word == "-h" || word == "/?";
}

/// Prints the runtime error line after everything the console still holds.
int ReportRunError(std::unique_ptr<vosket::Console>& console, const vosket::RunError& error) {
  const bool lineOpen = console && console->LineOpen();
  console.reset();
  vosket::WriteErrorLine(vosket::RunErrorLine(error), lineOpen);
  return error.Code;
}

}  // namespace

int main(int argc, char** argv) {
  vosket::InstallRunSignals();
  std::unique_ptr<vosket::Console> console;
  try {
    const vosket::ThreadSetting threads = vosket::ReadThreadSetting(
        vosket::GetEnvironment(vosket::kThreadsVariable), vosket::CpusAllowed());
    vosket::SetWorkThreads(threads.Threads);
    if (!threads.Complaint.empty()) vosket::WriteErrorLine(threads.Complaint, false);
    const std::vector<std::string> words = vosket::CommandLineWords(argc, argv);

    console = vosket::MakeTerminalConsole();
    if (words.size() == 1 && IsHelpOption(words.front())) {
      vosket::ShowHelp(*console);
      return 0;
    }
    if (words.size() == 1 && words.front() == "--version") {
      console->WriteLine(std::string(vosket::kProgramName) + " (build " VOSKET_BUILD_VERSION ")");
      return 0;
    }
    if (!words.empty() && words.front() == "--check") {
      return vosket::RunBoardCheck(*console, {words.begin() + 1, words.end()},
                                   vosket::WordNotCarriedOut);
    }
    return vosket::RunVosket(words, *console);
  } catch (const vosket::RunError& error) {
    const int code = ReportRunError(console, error);
    if (vosket::IsMissingMainConfig(error))
      vosket::WriteErrorLine(vosket::kMainDirectoryLine, false);
    return code;
  } catch (const std::bad_alloc&) {
    constexpr int kHeapOverflow = 203;
    return ReportRunError(console,
                          vosket::RunError{kHeapOverflow, "allocating memory: out of memory", {}});
  }
}
