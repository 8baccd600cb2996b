#include "ranked/ranked.h"

#include "ranked/top_fifteen_bulletin.h"
#include "words/word_context.h"

namespace vosket {

WordOutcome RunRankedWord(WordContext& context, std::string_view word) {
  RunRankingWord(*FindRankingMember(word), context);
  return WordOutcome::Done;
}

}  // namespace vosket
