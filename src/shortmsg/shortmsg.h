#pragma once

#include <string_view>

namespace vosket {

struct WordContext;
enum class WordOutcome;

/// SM:{user},{line}: sends the user the line of SM.TXT through SHORTMSG.DAT
/// and sets the user's waiting flag; both arguments are still text. A user
/// or line that is refused fails the word.
WordOutcome RunShortMessageWord(WordContext& context, std::string_view userText,
                                std::string_view lineText);

}  // namespace vosket
