#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "bbsdata/history_record.h"
#include "bbsdata/utility_config.h"
#include "output/twin_screen.h"

namespace vosket {

/// What follows a row's bar: the percentage and "%   ". The ANSI form puts
/// one more blank before a percentage printed shorter than "100.0", so that
/// the percentages line up on the right.
std::string UsageRowEnd(double percent, ScreenForm form);

/// The fifteen-day usage graph in both forms: a row per drawn day with its
/// 40-cell bar and percentage. The title's day count comes from the
/// history's record count (15 from 16 records on), not from the rows. Ends
/// with the pause line when PauseFlag is "Y".
TwinScreen UsageGraph15Screen(std::size_t recordCount, std::span<const HistoryRecord> days,
                              std::string_view bbsName, const UtilityConfig& config);

}  // namespace vosket
