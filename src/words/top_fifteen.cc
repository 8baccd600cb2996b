#include "words/top_fifteen.h"

#include <algorithm>

namespace vosket {

namespace {

// The value array of a counter, for the const and the mutable table alike.
template <typename Table>
auto& ValuesIn(Table& top, RankingCounter counter) {
  switch (counter) {
    case RankingCounter::Posts:
      return top.TopPosts;
    case RankingCounter::Calls:
      return top.TopCalls;
    case RankingCounter::DownloadK:
      return top.TopDownloadK;
    case RankingCounter::Downloads:
      return top.TopDownloads;
    case RankingCounter::UploadK:
      return top.TopUploadK;
    case RankingCounter::Uploads:
      return top.TopUploads;
  }
  return top.TopPosts;
}

}  // namespace

const TopFifteenTable::Values& TopFifteenTable::ValuesOf(RankingCounter counter) const {
  return ValuesIn(*this, counter);
}

TopFifteenTable::Values& TopFifteenTable::ValuesOf(RankingCounter counter) {
  return ValuesIn(*this, counter);
}

void CopyTopFifteen(const UserTable& table, RankingCounter counter, TopFifteenTable& top) {
  TopFifteenTable::Values& values = top.ValuesOf(counter);
  const std::size_t rows = std::min(table.Size(), TopFifteenTable::kRows);
  for (std::size_t row = 0; row < rows; ++row) {
    top.TopNames[row] = table[row].Name.Text();
    values[row] = CounterValue(table[row], counter);
  }
}

}  // namespace vosket
