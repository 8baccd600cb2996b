// The DOS existence test: a directory search, with DOS's wildcards, over the
// entries that the host's directory listing gives.

#include <string>
#include <utility>

#include "platform/files/directory_listing.h"
#include "platform/files/files.h"
#include "platform/paths/dos_path.h"
#include "platform/process/run_error.h"
#include "text/upper_case.h"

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

/// The name a directory entry has for a DOS name, upper-cased, into `out`:
/// without the 8.3 padding, and without trailing dots ("README." is README).
/// This is TrimDosName, then the dots, then UpperCase, in one pass.
void UpperEntryName(std::string_view dosName, std::string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < dosName.size()) {
    if (dosName[i] != ' ') {
      const char c = dosName[i++];
      out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      continue;
    }
    std::size_t end = i;
    while (end < dosName.size() && dosName[end] == ' ') ++end;
    if (end < dosName.size() && dosName[end] != '.') out.append(end - i, ' ');
    i = end;
  }
  if (out.find_first_not_of('.') != std::string::npos) {
    while (out.back() == '.') out.pop_back();
  }
}

/// True when `directory` + `name` splits, at NameStart, into just these two.
bool SplitsAt(std::string_view directory, std::string_view name) {
  if (name.find_first_of("\\/") != std::string_view::npos) return false;
  if (directory.empty()) return !(name.size() >= 2 && name[1] == ':');
  const char last = directory.back();
  return last == '\\' || last == '/' || (directory.size() == 2 && last == ':');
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
  } catch (const RunError& error) {
    if (error.Code == dos_error::kTooManyOpenFiles) throw;
    return false;  // a name no host path can hold
  }
}

bool DirectorySearch::FileExists(std::string_view dosPath) {
  const std::size_t nameStart = NameStart(dosPath);
  return Search(dosPath.substr(0, nameStart), dosPath.substr(nameStart));
}

bool DirectorySearch::FileExistsIn(std::string_view dosDirectory, std::string_view name) {
  if (SplitsAt(dosDirectory, name)) return Search(dosDirectory, name);
  std::string dosPath(dosDirectory);
  dosPath += name;
  return FileExists(dosPath);
}

bool DirectorySearch::Search(std::string_view directory, std::string_view name) {
  UpperEntryName(name, upperName_);
  // A name that stands for the directory itself is no entry of a listing.
  if (upperName_.find_first_not_of('.') == std::string::npos) {
    std::string dosPath(directory);
    dosPath += name;
    return vosket::FileExists(dosPath);
  }
  if (!listed_ || directory != dosDirectory_) {
    std::string dosPath(directory);
    dosPath += name;
    RequireReachableDrive(dosPath, kSearching);
    listed_ = true;
    dosDirectory_ = directory;
    try {
      listing_ = ListDirectory(directory.empty() ? "" : ResolvePath(directory), KeepListing::No);
    } catch (const RunError& error) {
      if (error.Code == dos_error::kTooManyOpenFiles) throw;
      listing_ = nullptr;  // a name no host path can hold
    }
  }
  if (!listing_) return false;
  if (!HasWildcard(name)) return listing_->SpellingsByUpperName.contains(upperName_);
  const std::string pattern = UpperCase(TrimDosName(name));
  for (const std::string& entry : listing_->Names) {
    if (MatchName(pattern, UpperCase(entry))) return true;
  }
  return false;
}

}  // namespace vosket
