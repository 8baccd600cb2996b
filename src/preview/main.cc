#include <algorithm>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/standard_output.h"
#include "platform/process/run_error.h"
#include "preview/preview_program.h"

namespace {

constexpr int kUsageError = 1;
constexpr int kNotShown = 1;        // a bulletin too large to show
constexpr int kHeapOverflow = 203;  // the DOS heap overflow, as vosket reports it

constexpr std::string_view kUsage =
    "Usage: vosket-preview [--config VOSKET.CFG] BULLETIN-DIRECTORY OUTPUT-DIRECTORY\n"
    "         draws every .ANS, .ASC, .LST and .RIP bulletin into a PNG in\n"
    "         OUTPUT-DIRECTORY and writes index.html there, a gallery of them,\n"
    "         named by the VOSKET.CFG of the current directory or the one given\n"
    "       vosket-preview --show BULLETIN-FILE\n"
    "         shows one bulletin in this terminal as a caller's screen shows it\n"
    "         (plain text when NO_COLOR is set or the output is no terminal)\n";

/// The options the program knows, each where its usage line puts it.
constexpr std::string_view kOptions[] = {"--config", "--show", "--help", "-h", "/?", "--version"};

/// "Unknown option: X" and a line end for the first word that looks like an
/// option and is none of the program's, else nothing.
std::string UnknownOption(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (!argument.starts_with("-")) continue;
    if (std::find(std::begin(kOptions), std::end(kOptions), argument) != std::end(kOptions)) {
      continue;
    }
    return "Unknown option: " + argument + "\n";
  }
  return {};
}

void WriteLine(std::string_view line) {
  std::string text(line);
  text += '\n';
  vosket::WriteStandardOutput(text);
}

int Run(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 &&
      (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "/?")) {
    vosket::WriteStandardOutput(kUsage);
    return 0;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    WriteLine("vosket-preview (build " VOSKET_BUILD_VERSION ")");
    return 0;
  }
  if (arguments.size() == 2 && arguments[0] == "--show") {
    const std::string problem =
        vosket::ShowBulletin(arguments[1], vosket::StandardOutputTakesEscapes(),
                             [](std::string_view text) { vosket::WriteStandardOutput(text); });
    if (problem.empty()) return 0;
    vosket::WriteStandardError(problem + "\n");
    return kNotShown;
  }
  std::size_t first = 0;
  const std::string* config = nullptr;
  if (arguments.size() == 4 && arguments[0] == "--config") {
    config = &arguments[1];
    first = 2;
  }
  if (arguments.size() == first + 2 && !arguments[first].starts_with("-") &&
      !arguments[first + 1].starts_with("-")) {
    const std::string refusal = vosket::GalleryRefusal(arguments[first], arguments[first + 1]);
    if (!refusal.empty()) {
      vosket::WriteStandardError(refusal + "\n");
      return kUsageError;
    }
    const vosket::BulletinNames names = vosket::ReadBulletinNames(config, WriteLine);
    const std::string boardName = vosket::ReadBoardName(config, WriteLine);
    vosket::MakeGallery(arguments[first], arguments[first + 1], names, boardName, WriteLine);
    return 0;
  }
  vosket::WriteStandardError(UnknownOption(arguments) + std::string(kUsage));
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const vosket::RunError& error) {
    vosket::WriteStandardError(vosket::RunErrorLine(error) + "\n");
    return error.Code;
  } catch (const std::bad_alloc&) {
    vosket::WriteStandardError("Runtime error 203 at allocating memory: out of memory\n");
    return kHeapOverflow;
  }
}
