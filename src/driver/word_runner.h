#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/word_table.h"

namespace vosket {

struct WordContext;

/// Carries out one parameter with the context given; false when the word did
/// not do its work.
using ParameterCall = std::function<bool(WordContext& context, std::string_view parameter)>;

/// Carries out every parameter, in order as seen from outside: each word's
/// console text is shown and its files put in place strictly in the order of
/// the words, whatever ran beside it (RunPlan says what may). A word on a
/// thread of its own writes to a console of its own and keeps its files
/// waiting until the run comes to it. A runtime error ends the run after the
/// word's text and earlier files; the words after it are waited for and
/// their files discarded. False when any word did not do its work.
bool RunWordsByPlan(WordContext& context, const std::vector<std::string>& words,
                    const std::vector<Shares>& shares, unsigned threads, const ParameterCall& call);

}  // namespace vosket
