#pragma once

#include <string_view>

namespace vosket {

/// NUMS.CFG of the demo board: the prefixes of the towns most of its callers
/// call from, grouped by town, at `path` (the board's main directory + NUMS.CFG).
void WriteDemoPrefixList(std::string_view path);

}  // namespace vosket
