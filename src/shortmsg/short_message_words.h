#pragma once

#include <string_view>

namespace vosket {

struct WordContext;

/// SM:{user},{line}: sends the user the line of SM.TXT through SHORTMSG.DAT
/// and sets the user's waiting flag; both arguments are still text.
void RunShortMessageWord(WordContext& context, std::string_view userText,
                         std::string_view lineText);

}  // namespace vosket
