#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "bbsdata/history_record.h"
#include "output/twin_screen.h"

namespace vosket {

/// The seven-day graph has a column for each of the 7 days before the day in progress.
inline constexpr std::size_t kWeekDays = 7;

/// The three 10-column cells of a chart row.
enum class ChartCell {
  CapCell,    // the top of a column
  BodyCell,   // inside a column
  EmptyCell,  // above a column
};

/// The cell of a day with `percent` in the chart row of `level` (100, 90 ... 10, 0):
/// each column is capped in the row of its ten-per-cent band.
ChartCell ChooseCell(int level, double percent);

/// A day's cell of the "Total" row: the percentage and blanks up to 10
/// columns, at least five blanks after a longer text ("1000.0").
std::string TotalCell(double percent);

/// The name with every pipe colour code taken out: each "|" together with
/// the two characters after it.
std::string WithoutPipeCodes(std::string_view name);

/// The seven-day usage graph in both forms: 19 rows of 80 columns that follow
/// one another without line ends, for the screen's wrap at column 80 to break.
/// A percentage of 1000.0 or more widens its cell of the "Total" row by one.
TwinScreen UsageGraph7Screen(std::span<const HistoryRecord, kWeekDays> days,
                             std::string_view bbsName);

}  // namespace vosket
