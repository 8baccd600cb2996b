#pragma once

#include <span>
#include <string_view>

#include "bbsdata/history_record.h"
#include "bbsdata/utility_config.h"
#include "output/twin_screen.h"

namespace vosket {

/// The calls-per-day graph in both forms: a row per drawn day with a bar of
/// DayCalls div 3 cells (no upper bound) and the count; no days at all says
/// "No Calls to Date!". Ends with the pause line when PauseFlag is "Y".
TwinScreen CallsGraphScreen(std::span<const HistoryRecord> days, std::string_view bbsName,
                            const UtilityConfig& config);

}  // namespace vosket
