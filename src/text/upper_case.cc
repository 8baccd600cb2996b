#include "text/upper_case.h"

#include <algorithm>

namespace vosket {

namespace {

char UpperCased(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperCased(c);
  return result;
}

bool EqualsUpperCased(std::string_view text, std::string_view upperCased) {
  return std::equal(text.begin(), text.end(), upperCased.begin(), upperCased.end(),
                    [](char c, char upper) { return UpperCased(c) == upper; });
}

}  // namespace vosket
