// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <initializer_list>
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
/// cannot be read; RunError 4 where the host has no descriptor left to read
/// it with (POSIX hosts). On POSIX hosts, where every name is looked up in these, a
/// listing kept is served from memory while the directory keeps the times it
/// had when it was read, and takes in the changes this run makes there (see
/// ListingChange); another program's change gives the directory new times,
/// and the listing is read anew. Where the directory's times are coarse (a
/// FAT disk), a listing is kept only once its last change is a few seconds
/// old, and a change of this run has it read anew.
std::shared_ptr<const DirectoryListing> ListDirectory(const std::string& hostDirectory,
                                                      KeepListing keep = KeepListing::Yes);

struct DirectoryChangeStamp;

/// A change that this run makes to the entries of one host directory (a
/// file created or renamed into it, an entry removed): made just before the
/// change and told Done just after it, with the host paths of the entries
/// that may have come or gone, so that a listing kept of the directory takes
/// the change in instead of being read again. A listing of a directory that
/// another program has changed since it was read is forgotten instead, and
/// so is one whose change is never Done (a failure on the way).
class ListingChange {
 public:
  /// `hostPath` names an entry of the directory that changes. `ownFile`, when
  /// given, is a descriptor of a file of this run's own in that directory
  /// that no one else has a name for (an unnamed file about to be linked in):
  /// its mode may be set again, to the same, to learn whether the file system
  /// gives a change after a stat a time of its own.
  explicit ListingChange(const std::string& hostPath, int ownFile = -1);
  ListingChange(const ListingChange&) = delete;
  ListingChange& operator=(const ListingChange&) = delete;
  ~ListingChange();

  void Done(std::initializer_list<std::string_view> hostPaths) noexcept;

 private:
  std::string directory_;
  /// The directory's times just before the change, while a listing is kept of it.
  std::unique_ptr<DirectoryChangeStamp> before_;
};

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
