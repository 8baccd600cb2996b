#pragma once

#include <span>
#include <string>

#include "bbsdata/utility_config.h"

namespace vosket {

class Console;
class TextReader;

/// Reads the fourteen lines of VOSKET.CFG for a run of `words`
/// (ParseUtilityConfig), writing one "." on the console after each. A line 2
/// that is no number from 0 to 255 is RunError 106; a base name that one of
/// the words uses and the BBS could not open is RunError 3 naming its line.
UtilityConfig ReadUtilityConfig(TextReader& file, Console& console,
                                std::span<const std::string> words);

}  // namespace vosket
