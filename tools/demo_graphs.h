#pragma once

#include <string_view>

namespace vosket {

/// Writes the demo board's HISTORY.DAT into its data directory: three weeks
/// up to the day in progress, 7 March 2025, for the activity graphs.
void WriteDemoHistory(std::string_view dataDirectory);

}  // namespace vosket
