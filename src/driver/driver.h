#pragma once

#include <string>
#include <vector>

namespace vosket {

class Console;

/// One run of Vosket on the command words `words` (the command line without
/// the program name), in the current directory, which is the BBS's main
/// directory. Returns the exit code; a failed file operation throws RunError.
int RunVosket(const std::vector<std::string>& words, Console& console);

}  // namespace vosket
