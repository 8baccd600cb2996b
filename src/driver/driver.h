#pragma once

#include <string>
#include <vector>

namespace vosket {

class Console;

/// Every word did its work (a ranking refused for too few records counts).
constexpr int kExitDone = 0;
/// A word did not do its work (an unknown word, a missing parameter or
/// input file, a refused user), or no word ran for want of VOSKET.CFG; the
/// run still carried out every other word.
constexpr int kExitWordFailed = 1;

/// One run of Vosket on the command words `words` (the command line without
/// the program name), in the current directory, which is the BBS's main
/// directory. Returns the exit code; a failed file operation throws RunError.
int RunVosket(const std::vector<std::string>& words, Console& console);

}  // namespace vosket
