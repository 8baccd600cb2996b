#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/twin_screen.h"

namespace vosket {

struct PrefixTable;

/// part / whole x 100 with two decimals, halves up ("12.50"); "0.00" when
/// whole is 0, as no share can be formed without users.
std::string ShareText(std::int64_t part, std::int64_t whole);

/// The phone-prefix screen in both forms: the header, one row per line of the
/// table (a bar and count for a prefix, the group's total and share for a
/// town), the closing lines and the legend, with a pause line after every
/// 19 data lines (the first after 20).
TwinScreen PhonePrefixScreen(const PrefixTable& table, std::string_view bbsName);

}  // namespace vosket
