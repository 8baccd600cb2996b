#include "graphs/usage_percent.h"

#include <cmath>

namespace vosket {

namespace {

constexpr double kMinutesPerTenPercent = 144.0;
constexpr int kCellsPerBand = 4;
constexpr int kBarCells = 40;
constexpr int kBands = kBarCells / kCellsPerBand;

// The percentages of whole minutes are at least 1/36 of a tenth away from a
// half whenever they are not exactly on one, so this margin only makes a
// decimal such as 9.95, stored a hair below itself, round up as it reads.
constexpr double kHalfMargin = 1e-9;

}  // namespace

double UsagePercent(std::uint16_t usageMinutes) {
  // Minutes / 14.4, computed so that a multiple of 144 minutes gives its
  // multiple of 10 exactly (144 minutes are 10.0, not 9.999...).
  return static_cast<double>(usageMinutes) * 10.0 / kMinutesPerTenPercent;
}

int BarLength(double percent) {
  if (!(percent > 0.0)) return 0;
  // Bands reached: 1 below 10 per cent, 2 from 10, ... 10 from 90 on.
  const double bands = std::floor(percent / 10.0) + 1.0;
  return bands >= kBands ? kBarCells : static_cast<int>(bands) * kCellsPerBand;
}

std::string PercentText(double percent) {
  const auto tenths = static_cast<std::int64_t>(std::floor(percent * 10.0 + 0.5 + kHalfMargin));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace vosket
