#pragma once

#include <string_view>

namespace vosket {

struct WordContext;
enum class WordOutcome;

/// CG: the calls-per-day graph of the last 15 days of HISTORY.DAT, as
/// CallsGraphBulletin + ".ANS", then + ".ASC", in the bulletin directory.
WordOutcome RunCallsGraphWord(WordContext& context, std::string_view word);

/// PG1: the usage graph of up to 15 days, as UsageGraphBulletin + ".ANS",
/// then + ".ASC"; PG2 writes the same two names.
WordOutcome RunUsageGraph15Word(WordContext& context, std::string_view word);

/// PG2: with more than 7 days of history, the three-dimensional graph of
/// the last week, as UsageGraphBulletin + ".ANS",
/// then + ".ASC"; PG1 writes the same two names.
WordOutcome RunUsageGraph7Word(WordContext& context, std::string_view word);

}  // namespace vosket
