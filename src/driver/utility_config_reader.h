#pragma once

#include "bbsdata/utility_config.h"

namespace vosket {

class Console;
class TextReader;

/// Reads the fourteen lines of VOSKET.CFG, writing one "." after each. A
/// missing line is an empty setting (a missing line 2 is 0). Line 2 must be a
/// decimal number from 0 to 255, else RunError 106.
UtilityConfig ReadUtilityConfig(TextReader& file, Console& console);

}  // namespace vosket
