// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <ctime>

namespace vosket {

/// `moment` in the local time zone as it is now (a TZ changed since the last
/// call applies); false when the system cannot express it.
bool HostLocalTime(std::time_t moment, std::tm& local);

}  // namespace vosket
