#include "filebase/colour_codes.h"

#include <cstddef>

namespace vosket {

namespace {

// A code cut short by the end of the text takes what is left with it.
std::string RemoveCodes(std::string text, char lead, std::size_t length) {
  for (std::size_t at = text.find(lead); at != std::string::npos; at = text.find(lead)) {
    text.erase(at, length);
  }
  return text;
}

}  // namespace

std::string RemovePipeCodes(std::string text) { return RemoveCodes(std::move(text), '|', 3); }

std::string RemoveCaretCodes(std::string text) { return RemoveCodes(std::move(text), '^', 2); }

}  // namespace vosket
