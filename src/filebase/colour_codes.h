#pragma once

#include <string>
#include <string_view>

namespace vosket {

/// The area name without its pipe colour codes: while it holds a "|", the
/// three characters from the first "|" are deleted ("|09Games |15Area" is
/// "Games Area").
std::string RemovePipeCodes(std::string_view text);

/// The text without its caret colour codes: while it holds a "^", the two
/// characters from the first "^" are deleted.
std::string RemoveCaretCodes(std::string_view text);

}  // namespace vosket
