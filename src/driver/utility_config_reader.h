#pragma once

#include "bbsdata/utility_config.h"

namespace vosket {

class Console;
class TextReader;

/// Reads the fourteen lines of VOSKET.CFG (ParseUtilityConfig), writing one
/// "." on the console after each. A line 2 that is no number from 0 to 255 is
/// RunError 106.
UtilityConfig ReadUtilityConfig(TextReader& file, Console& console);

}  // namespace vosket
