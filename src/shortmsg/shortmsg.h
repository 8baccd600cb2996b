#pragma once

#include <string_view>

namespace vosket {

struct WordContext;
enum class WordOutcome;

/// SM:{user},{line}: sends the user the line of SM.TXT through SHORTMSG.DAT
/// and sets the user's waiting flag. Without SM.TXT, or with a user or line
/// that is refused, the word fails.
WordOutcome RunShortMessageWord(WordContext& context, std::string_view word);

}  // namespace vosket
