#pragma once

#include <string>
#include <vector>

#include "boardcheck/board_inspection.h"

namespace vosket {

class Console;

/// The table of the check and its last line; the exit status: 0 when no line
/// is a problem, 1 otherwise. `wordsShown` names the words in the last line.
int ReportBoardCheck(Console& console, const std::vector<CheckLine>& lines,
                     const std::string& wordsShown);

}  // namespace vosket
