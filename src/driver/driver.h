#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vosket {

class Console;
struct RunError;

/// Said on standard error when KORVANTA.DAT is not in the current directory:
/// after the runtime error at opening it, and by CFG before its first question.
inline constexpr std::string_view kMainDirectoryLine =
    "Vosket runs in the BBS's main directory, the one that holds KORVANTA.DAT.";

/// True for the runtime error of a run that found no KORVANTA.DAT in the
/// current directory.
bool IsMissingMainConfig(const RunError& error);

/// Every word did its work (a ranking refused for too few records counts).
constexpr int kExitDone = 0;
/// A word did not do its work (an unknown word, a missing parameter or
/// input file, a refused user), or no word ran for want of VOSKET.CFG; the
/// run still carried out every other word.
constexpr int kExitWordFailed = 1;

/// One run of Vosket on the command words `words` (the command line without
/// the program name), in the current directory, which is the BBS's main
/// directory. Returns the exit code; a failed file operation throws RunError.
/// The words that share nothing run at the same time, on as many threads as
/// WorkThreads() allows (SetWorkThreads(1) runs every word on the calling
/// thread, one after another, as the fault walk needs, whose file
/// operations are counted); Windows runs them one after another whatever
/// is set.
int RunVosket(const std::vector<std::string>& words, Console& console);

/// The line a run writes on standard error for a parameter that it carries
/// out no word for, and which makes it end with 1: "Unknown word ignored:
/// FOO" for one that no word takes (FOO, MODS: a keyword followed by one
/// character and nothing more), "FO needs its parameter: FO:{conf}" for a
/// prefix word alone or with its colon only. None for a parameter that a
/// word takes.
std::optional<std::string> WordNotCarriedOut(std::string_view parameter);

}  // namespace vosket
