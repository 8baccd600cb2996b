// The DOS existence test: a directory search, with DOS's wildcards, over the
// entries that the host's directory listing gives.

#include <string>
#include <utility>

#include "platform/directory_listing.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/upper_case.h"

namespace vosket {

namespace {

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

/// DOS matching of one part of a name: "*" takes any run, "?" one character,
/// or none once the name part has ended.
bool MatchPart(std::string_view pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starPattern = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (starPattern != std::string_view::npos) {
      p = starPattern + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

/// Splits at the last dot: "FILES.DIR" is "FILES" and "DIR"; no dot, no extension.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

/// Both arguments upper-cased. A pattern with a dot matches name and extension
/// apart, so "*.*" also matches names without a dot.
bool MatchName(std::string_view pattern, std::string_view name) {
  if (pattern.find('.') == std::string_view::npos) return MatchPart(pattern, name);
  const auto [patternBase, patternExtension] = SplitExtension(pattern);
  const auto [nameBase, nameExtension] = SplitExtension(name);
  return MatchPart(patternBase, nameBase) && MatchPart(patternExtension, nameExtension);
}

/// Where the last component of a DOS path starts, after its directory or drive.
std::size_t NameStart(std::string_view dosPath) {
  std::size_t nameStart = dosPath.find_last_of("\\/");
  nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
  if (nameStart == 0 && dosPath.size() >= 2 && dosPath[1] == ':') nameStart = 2;
  return nameStart;
}

/// The name a directory entry has for a DOS name: without the 8.3 padding,
/// and without trailing dots ("README." is README).
std::string EntryName(std::string_view dosName) {
  std::string name = TrimDosName(dosName);
  if (name.find_first_not_of('.') != std::string::npos) {
    while (name.back() == '.') name.pop_back();
  }
  return name;
}

constexpr std::string_view kSearching = "searching for";

}  // namespace

// An unreachable drive is an error, never an empty drive: taken as empty, it
// would have a whole file base marked offline.

bool FileExists(std::string_view dosPath) {
  RequireReachableDrive(dosPath, kSearching);
  const std::size_t nameStart = NameStart(dosPath);
  const std::string_view name = dosPath.substr(nameStart);
  try {
    if (!HasWildcard(name)) {
      const std::string hostPath = ResolvePath(dosPath);
      if (hostPath.empty()) return false;
      return HostEntryExists(hostPath);
    }
    const std::string_view directory = dosPath.substr(0, nameStart);
    const std::string hostDirectory = directory.empty() ? "" : ResolvePath(directory);
    const auto listing = ListDirectory(hostDirectory);
    if (!listing) return false;
    const std::string pattern = UpperCase(TrimDosName(name));
    for (const std::string& entry : listing->Names) {
      if (MatchName(pattern, UpperCase(entry))) return true;
    }
    return false;
  } catch (const RunError&) {
    return false;  // a name no host path can hold
  }
}

bool DirectorySearch::FileExists(std::string_view dosPath) {
  const std::size_t nameStart = NameStart(dosPath);
  const std::string_view name = dosPath.substr(nameStart);
  const std::string entryName = EntryName(name);
  // A name that stands for the directory itself is no entry of a listing.
  if (entryName.find_first_not_of('.') == std::string::npos) return vosket::FileExists(dosPath);
  const std::string_view directory = dosPath.substr(0, nameStart);
  if (!listed_ || directory != dosDirectory_) {
    RequireReachableDrive(dosPath, kSearching);
    listed_ = true;
    dosDirectory_ = directory;
    try {
      listing_ = ListDirectory(directory.empty() ? "" : ResolvePath(directory));
    } catch (const RunError&) {
      listing_ = nullptr;  // a name no host path can hold
    }
  }
  if (!listing_) return false;
  if (!HasWildcard(name)) return listing_->SpellingsByUpperName.contains(UpperCase(entryName));
  const std::string pattern = UpperCase(TrimDosName(name));
  for (const std::string& entry : listing_->Names) {
    if (MatchName(pattern, UpperCase(entry))) return true;
  }
  return false;
}

}  // namespace vosket
