#pragma once

#include <cstdint>
#include <string>

namespace vosket {

/// The share of a day's 1440 minutes during which the BBS was in use, in per
/// cent; a busy multi-line day can pass 100.
double UsagePercent(std::uint16_t usageMinutes);

/// Filled cells of the 40-cell bar of the fifteen-day graph: 4 for each
/// ten-per-cent band the value reaches, none for 0, at most 40. A value on a
/// band's lower edge (exactly 10.0, 20.0 ...) is drawn with the band it
/// opens, as the seven-day graph caps it in that band's row.
int BarLength(double percent);

/// The percentage with one decimal, halves rounded up, no leading blanks:
/// "6.9", "12.5", "100.0".
std::string PercentText(double percent);

}  // namespace vosket
