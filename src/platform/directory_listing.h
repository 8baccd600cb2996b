// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vosket {

/// The names in one host directory, for case-insensitive lookups.
struct DirectoryListing {
  /// Every entry but "." and "..", in bytewise order.
  std::set<std::string> Names;
  /// The spellings of each name, keyed by its UpperCase form, sorted.
  std::unordered_map<std::string, std::vector<std::string>> SpellingsByUpperName;

  /// Takes in an entry that has come, or drops one that has gone.
  void Add(const std::string& name);
  void Remove(const std::string& name);
};

/// Whether a listing read from the disk is kept for the lookups after it (a
/// folder whose names are looked up one at a time, such as one the run
/// writes into) or only serves the caller, which goes through it at once (a
/// file area's download directory). A listing kept already serves both.
enum class KeepListing { Yes, No };

/// The entries of a host directory ("" is the current one); none when it
/// cannot be read. On POSIX hosts, where every name is looked up in these, a
/// listing kept is read once and then served from memory: on Linux, for a
/// directory on a local file system, kept up to date with every entry that
/// this run or another program creates, renames or removes there (the
/// system tells of each); elsewhere only while the directory has not
/// changed, and only once it has not changed for a few seconds.
std::shared_ptr<const DirectoryListing> ListDirectory(const std::string& hostDirectory,
                                                      KeepListing keep = KeepListing::Yes);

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
