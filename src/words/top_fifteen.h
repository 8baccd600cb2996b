#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "words/user_table.h"

namespace vosket {

/// Rows 1 to 15 of the ranking being printed (row k at index k - 1). Rows are
/// overwritten by each CopyTopFifteen and never cleared; rows no call has
/// filled hold an empty name and 0.
struct TopFifteenTable {
  static constexpr std::size_t kRows = 15;
  using Values = std::array<std::int64_t, kRows>;

  std::array<std::string, kRows> TopNames{};
  Values TopPosts{};
  Values TopCalls{};
  Values TopDownloadK{};
  Values TopDownloads{};
  Values TopUploadK{};
  Values TopUploads{};

  /// The value array of a counter (TopPosts for Posts, and so on).
  [[nodiscard]] const Values& ValuesOf(RankingCounter counter) const;
  Values& ValuesOf(RankingCounter counter);
};

/// Copies the first fifteen users of the current order into rows 1 to 15:
/// the name and the counter's value. Rows past the last user are untouched.
void CopyTopFifteen(const UserTable& table, RankingCounter counter, TopFifteenTable& top);

}  // namespace vosket
