#include "filebase/colour_codes.h"

#include <algorithm>
#include <cstddef>

namespace vosket {

namespace {

// A code cut short by the end of the text takes what is left with it. The
// text is copied once from the front, each code left out: what deleting the
// first code again and again leaves, without moving the rest each time.
std::string RemoveCodes(std::string_view text, char lead, std::size_t length) {
  std::string kept;
  kept.reserve(text.size());
  std::size_t at = 0;
  for (std::size_t code = text.find(lead); code != std::string_view::npos;
       code = text.find(lead, at)) {
    kept.append(text.substr(at, code - at));
    at = std::min(code + length, text.size());
  }
  kept.append(text.substr(at));
  return kept;
}

}  // namespace

std::string RemovePipeCodes(std::string_view text) { return RemoveCodes(text, '|', 3); }

std::string RemoveCaretCodes(std::string_view text) { return RemoveCodes(text, '^', 2); }

}  // namespace vosket
