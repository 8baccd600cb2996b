/*
 * Holds a directory's names twice, as a set of exact spellings and as sorted vectors under their
 * upper-case form, and changes both together so that a lookup in any case takes one hash find.
 */
#include "platform/files/directory_listing.h"

#include <algorithm>

#include "text/upper_case.h"

namespace vosket {

std::string TrimDosName(std::string_view name) {
  std::string trimmed;
  trimmed.reserve(name.size());
  std::size_t i = 0;
  while (i < name.size()) {
    if (name[i] != ' ') {
      trimmed += name[i++];
      continue;
    }
    std::size_t end = i;
    while (end < name.size() && name[end] == ' ') ++end;
    // Only a run before a dot or at the end is dropped: "A B .C" gives "A B.C".
    if (end < name.size() && name[end] != '.') trimmed.append(end - i, ' ');
    i = end;
  }
  return trimmed;
}

void DirectoryListing::Add(const std::string& name) {
  // A name already held stops here, so its vector never lists it twice.
  if (!Names.insert(name).second) return;
  std::vector<std::string>& spellings = SpellingsByUpperName[UpperCase(name)];
  // Inserting in order keeps front() the bytewise first, the last choice of MatchingSpelling.
  spellings.insert(std::lower_bound(spellings.begin(), spellings.end(), name), name);
}

void DirectoryListing::Remove(const std::string& name) {
  if (Names.erase(name) == 0) return;
  const auto found = SpellingsByUpperName.find(UpperCase(name));
  if (found == SpellingsByUpperName.end()) return;
  std::vector<std::string>& spellings = found->second;
  spellings.erase(std::remove(spellings.begin(), spellings.end(), name), spellings.end());
  // No empty vector may stay, as MatchingSpelling takes front() of what it finds.
  if (spellings.empty()) SpellingsByUpperName.erase(found);
}

std::string MatchingSpelling(const DirectoryListing& listing, const std::string& name) {
  std::string upper = UpperCase(name);
  const auto found = listing.SpellingsByUpperName.find(upper);
  if (found == listing.SpellingsByUpperName.end()) return {};
  const std::vector<std::string>& spellings = found->second;
  if (std::find(spellings.begin(), spellings.end(), name) != spellings.end()) return name;
  if (std::find(spellings.begin(), spellings.end(), upper) != spellings.end()) return upper;
  return spellings.front();
}

}  // namespace vosket
