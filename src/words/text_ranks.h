#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vosket {

struct UserSummary;
enum class UserText;

/// The rank of each row's `text` among the texts of all rows, in CP437
/// order (equal texts, equal ranks; the first rank 0), by row: what makes
/// every text sort of the table a linear sort of numbers. A radix sort of
/// eight bytes at a time, each run of texts alike in them sorted again from
/// eight bytes further, so that each text is read about once per eight bytes
/// it shares with others.
std::vector<std::uint32_t> RankTexts(std::span<const UserSummary> rows, UserText text);

}  // namespace vosket
