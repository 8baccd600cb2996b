#pragma once

#include <string>
#include <vector>

#include "boardcheck/board_inspection.h"

namespace vosket {

class Console;

/// `vosket --check [WORDS...]`: looks, in the current directory, at every
/// file that a run of `words` would read and write (with no words: what the
/// words that need no parameter would, and what the board names for the
/// others), writes a table of what it found and a last line saying whether a
/// nightly run would find everything. Changes and creates nothing. Returns
/// the exit status: 0 when a run would end with 0, 1 when it would end with
/// 1 or a runtime error. `notCarriedOut` is the run's own rule for the
/// parameters it carries out no word for.
int RunBoardCheck(Console& console, const std::vector<std::string>& words,
                  const WordRefusal& notCarriedOut);

}  // namespace vosket
