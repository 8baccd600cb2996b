#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/twin_screen.h"
#include "words/user_loader.h"

namespace vosket {

class RecordFile;

/// The users of records 2 to the last that are not deleted, by their Sex byte.
struct GenderCounts {
  std::int64_t Male = 0;
  std::int64_t Female = 0;
};

/// SEX's count of records 2 to the last of USERS.DAT: "M" is male, "F"
/// female, any other byte neither; deleted users and records 0 and 1 count
/// nowhere, the security level is not looked at.
class GenderScan final : public UserScan {
 public:
  [[nodiscard]] const GenderCounts& Counts() const { return counts_; }

  [[nodiscard]] std::size_t FirstRecord() const override { return 2; }
  void StartParts(std::size_t parts, std::size_t first, std::size_t end) override;
  void Take(std::size_t part, std::size_t number, const UserRecord& user) override;
  void JoinParts() override;

 private:
  std::vector<GenderCounts> parts_;
  GenderCounts counts_;
};

/// Counts the whole of USERS.DAT by GenderScan's rule. A file without record
/// 1 is RunError 100.
GenderCounts CountGenders(RecordFile& users);
/// The same, from the counts `passed` holds, as the run's pass made them, and
/// the users added since; where the pass has none, of the whole file.
GenderCounts CountGenders(RecordFile& users, const GenderScan* passed);

/// part / whole x 100 rounded to a whole number, halves up; whole above 0.
std::int64_t SharePercent(std::int64_t part, std::int64_t whole);

/// The male/female screen in both forms. Where a share or a ratio cannot be
/// formed (no users, no men or no women) a plain line says so in its place.
TwinScreen GenderScreen(const GenderCounts& counts, std::string_view bbsName);

}  // namespace vosket
