#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/twin_screen.h"

namespace vosket {

class RecordFile;

/// The users of records 2 to the last that are not deleted, by their Sex byte.
struct GenderCounts {
  std::int64_t Male = 0;
  std::int64_t Female = 0;
};

/// Counts records 2 to the last of USERS.DAT: "M" is male, "F" female, any
/// other byte neither; deleted users and records 0 and 1 count nowhere, the
/// security level is not looked at. A file without record 1 is RunError 100.
GenderCounts CountGenders(RecordFile& users);

/// part / whole x 100 rounded to a whole number, halves up; whole above 0.
std::int64_t SharePercent(std::int64_t part, std::int64_t whole);

/// The male/female screen in both forms. Where a share or a ratio cannot be
/// formed (no users, no men or no women) a plain line says so in its place.
TwinScreen GenderScreen(const GenderCounts& counts, std::string_view bbsName);

}  // namespace vosket
