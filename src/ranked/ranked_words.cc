/*
 * Runs the ranking that a command word names; `word` must be one FindRankingMember knows.
 */
#include "ranked/ranked_words.h"

#include "driver/word_context.h"
#include "ranked/top_fifteen_bulletin.h"

namespace vosket {

WordOutcome RunRankedWord(WordContext& context, std::string_view word) {
  RunRankingWord(*FindRankingMember(word), context);
  return WordOutcome::Done;
}

}  // namespace vosket
