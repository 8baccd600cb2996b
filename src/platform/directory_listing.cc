#include "platform/directory_listing.h"

#include <algorithm>

namespace vosket {

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string TrimDosName(std::string_view component) {
  std::string trimmed;
  trimmed.reserve(component.size());
  std::size_t i = 0;
  while (i < component.size()) {
    if (component[i] != ' ') {
      trimmed += component[i++];
      continue;
    }
    std::size_t end = i;
    while (end < component.size() && component[end] == ' ') ++end;
    if (end < component.size() && component[end] != '.') trimmed.append(end - i, ' ');
    i = end;
  }
  return trimmed;
}

std::string MatchingSpelling(const DirectoryListing& listing, const std::string& name) {
  std::string upper = AsciiUpper(name);
  const auto found = listing.SpellingsByUpperName.find(upper);
  if (found == listing.SpellingsByUpperName.end()) return {};
  const std::vector<std::string>& spellings = found->second;
  if (std::find(spellings.begin(), spellings.end(), name) != spellings.end()) return name;
  if (std::find(spellings.begin(), spellings.end(), upper) != spellings.end()) return upper;
  return spellings.front();
}

}  // namespace vosket
