#pragma once

#include <string_view>

namespace vosket {

struct WordContext;
enum class WordOutcome;

/// M, C, DLK, DL, ULK, UL: refuses with fewer than 15 records in USERS.DAT,
/// which is no fault of the run; otherwise sorts the table for the word,
/// copies the top fifteen, and writes base name + ".RIP", then base name +
/// ".ASC", into the bulletin directory.
WordOutcome RunRankingWord(WordContext& context, std::string_view word);

}  // namespace vosket
