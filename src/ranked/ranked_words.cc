#include "ranked/ranked_words.h"

#include "ranked/top_fifteen_bulletin.h"

namespace vosket {

void RunRankedWord(WordContext& context, std::string_view word) {
  RunRankingWord(*FindRankingMember(word), context);
}

}  // namespace vosket
