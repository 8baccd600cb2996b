#pragma once

#include <span>
#include <string_view>

#include "bbsdata/history_record.h"
#include "bbsdata/utility_config.h"
#include "graphs/graph_canvas.h"

namespace vosket {

class BulletinFile;

/// One form of the calls-per-day graph: a row per drawn day with a bar of
/// DayCalls div 3 cells (no upper bound) and the count; no days at all says
/// "No Calls to Date!". Ends with the pause line when PauseFlag is "Y".
void WriteCallsGraphForm(BulletinFile& file, GraphForm form, std::span<const HistoryRecord> days,
                         std::string_view bbsName, const UtilityConfig& config);

}  // namespace vosket
