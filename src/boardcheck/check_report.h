#pragma once

#include <string>
#include <vector>

#include "boardcheck/board_inspection.h"

namespace vosket {

class Console;

/// The table of the check and its last line; the exit status: 0 when no line
/// is a problem, 1 otherwise. `wordsShown` names the words in the last line.
/// On a terminal no line is wider than it (Console::Columns): a table too
/// wide for it shows each line's paths indented below its row, and long
/// texts are broken; off a terminal each file has one row.
int ReportBoardCheck(Console& console, const std::vector<CheckLine>& lines,
                     const std::string& wordsShown);

}  // namespace vosket
