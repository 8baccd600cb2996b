// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vosket {

/// The names in one host directory, for case-insensitive lookups.
struct DirectoryListing {
  /// Every entry but "." and "..", sorted bytewise.
  std::vector<std::string> Names;
  /// The spellings of each name, keyed by its UpperCase form, sorted.
  std::unordered_map<std::string, std::vector<std::string>> SpellingsByUpperName;
};

/// The entries of a host directory ("" is the current one); none when it
/// cannot be read; RunError 4 where the host has no descriptor left to read
/// it with (POSIX hosts). On POSIX hosts, where every name is looked up in these, a
/// directory that has not changed for a few seconds is read once and then
/// served from memory until it changes.
std::shared_ptr<const DirectoryListing> ListDirectory(const std::string& hostDirectory);

/// True when a host path names an entry of any kind (a dangling link too).
bool HostEntryExists(const std::string& hostPath);

/// True when a host path names a folder (through links).
bool HostFolderExists(const std::string& hostPath);

/// A name without the blanks that pad an 8.3 name before its dot and at its
/// end ("ABC     .ZIP" is "ABC.ZIP").
std::string TrimDosName(std::string_view name);

/// The spelling a directory search for `name` would hit among `listing`'s
/// entries: the exact one, else the upper-case one, else the first in order.
/// Empty when none matches.
std::string MatchingSpelling(const DirectoryListing& listing, const std::string& name);

}  // namespace vosket
