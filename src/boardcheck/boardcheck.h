#pragma once

#include <string>
#include <vector>

namespace vosket {

class Console;

/// `vosket --check [WORDS...]`: looks, in the current directory, at every
/// file that a run of `words` would read and write (with no words: what the
/// words that need no parameter would, and what the board names for the
/// others), writes a table of what it found and a last line saying whether a
/// nightly run would find everything. Changes and creates nothing. Returns
/// the exit status: 0 when a run would find everything, 1 when not.
int RunBoardCheck(Console& console, const std::vector<std::string>& words);

}  // namespace vosket
