// Directory listings on POSIX hosts, kept in memory for the lookups of a
// run: on Linux, for a directory on a local file system, kept up to date
// with what the system tells of its entries (inotify); elsewhere while the
// directory stays unchanged.

#include <dirent.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/io_watch.h"

namespace vosket {

namespace {

/// A change within this many seconds of a read may share its timestamp with a
/// later change (file systems with coarse clocks), so a listing that nothing
/// keeps up to date is kept only when its directory's last change is older.
constexpr time_t kSettledSeconds = 3;

/// The most names and listings kept at once; beyond them the listings used
/// longest ago go, so that memory does not grow with the directories a run
/// looks into.
constexpr std::size_t kKeptNames = std::size_t{1} << 16;
constexpr std::size_t kKeptListings = 1024;

/// A directory listing kept for the lookups after it.
struct KeptListing {
  dev_t Device = 0;
  ino_t Inode = 0;
  timespec Modified{};
  timespec Changed{};
  /// The watch that tells of the directory's changes; -1 for none, and then
  /// the listing serves only while the directory's times stay as they were.
  int Watch = -1;
  std::shared_ptr<DirectoryListing> Listing;
  std::uint64_t LastUse = 0;
};

/// The listings kept, shared by the words on several threads under Lock.
struct ListingCache {
  std::mutex Lock;
  std::unordered_map<std::string, KeptListing> Listings;
  /// The kept directories of each watch: several paths may name one directory.
  std::unordered_map<int, std::vector<std::string>> Watched;
  std::size_t Names = 0;
  std::uint64_t Uses = 0;
  /// The inotify instance, once made; -1 where there is none.
  int Events = -1;
  bool EventsTried = false;
};

ListingCache& Cache() {
  static ListingCache cache;
  return cache;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Settled(const struct stat& info) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - std::max(info.st_mtim.tv_sec, info.st_ctim.tv_sec) >= kSettledSeconds;
}

std::shared_ptr<DirectoryListing> ReadListing(const std::string& directory) {
  // Closed on every way out, running out of memory included.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
  if (!dir) return nullptr;
  auto listing = std::make_shared<DirectoryListing>();
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    listing->Add(std::string(name));
  }
  WatchListed(directory);
  return listing;
}

#ifdef __linux__

/// True where inotify tells of every change, whoever makes it: the local
/// file systems. A directory on a network or a user-space file system may be
/// changed where this machine does not see it.
bool ChangesAreSeen(const std::string& directory) {
  struct statfs info {};
  if (::statfs(directory.c_str(), &info) != 0) return false;
  switch (static_cast<std::uint32_t>(info.f_type)) {
    case 0xEF53U:      // ext2, ext3, ext4
    case 0x58465342U:  // XFS
    case 0x9123683EU:  // Btrfs
    case 0xCA451A4EU:  // bcachefs
    case 0xF2F52010U:  // F2FS
    case 0x2FC12FC1U:  // ZFS
    case 0x3153464AU:  // JFS
    case 0x52654973U:  // ReiserFS
    case 0x01021994U:  // tmpfs
    case 0x858458F6U:  // ramfs
    case 0x794C7630U:  // overlayfs
    case 0x00004D44U:  // FAT
    case 0x2011BAB0U:  // exFAT
    case 0x7366746EU:  // NTFS (ntfs3)
    case 0x0000482BU:  // HFS+
    case 0x00009660U:  // ISO 9660 (a CD)
    case 0x15013346U:  // UDF
    case 0x73717368U:  // SquashFS
      return true;
    default:
      return false;
  }
}

/// A watch on the directory's entries, made before it is read; -1 where
/// there can be none.
int AddWatch(ListingCache& cache, const std::string& directory) {
  if (!cache.EventsTried) {
    cache.EventsTried = true;
    cache.Events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  }
  if (cache.Events < 0 || !ChangesAreSeen(directory)) return -1;
  return ::inotify_add_watch(cache.Events, directory.c_str(),
                             IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                 IN_MOVE_SELF | IN_ONLYDIR);
}

void DropWatch(ListingCache& cache, int watch) {
  if (cache.Watched.contains(watch)) return;
  [[maybe_unused]] const int removed = ::inotify_rm_watch(cache.Events, watch);
}

#else

int AddWatch(ListingCache& /*cache*/, const std::string& /*directory*/) { return -1; }
void DropWatch(ListingCache& /*cache*/, int /*watch*/) {}

#endif

void Forget(ListingCache& cache, std::unordered_map<std::string, KeptListing>::iterator kept) {
  cache.Names -= kept->second.Listing->Names.size();
  if (const int watch = kept->second.Watch; watch >= 0) {
    std::vector<std::string>& directories = cache.Watched[watch];
    if (const auto named = std::find(directories.begin(), directories.end(), kept->first);
        named != directories.end()) {
      directories.erase(named);
    }
    if (directories.empty()) {
      cache.Watched.erase(watch);
      DropWatch(cache, watch);
    }
  }
  cache.Listings.erase(kept);
}

/// Forgets every listing that a watch kept up to date, or that of one watch.
void ForgetWatched(ListingCache& cache, std::optional<int> watch = std::nullopt) {
  std::vector<std::string> directories;
  for (const auto& [each, names] : cache.Watched) {
    if (!watch || each == *watch) directories.insert(directories.end(), names.begin(), names.end());
  }
  for (const std::string& directory : directories) {
    if (const auto kept = cache.Listings.find(directory); kept != cache.Listings.end()) {
      Forget(cache, kept);
    }
  }
}

#ifdef __linux__

/// Takes in one change the system told of.
void Apply(ListingCache& cache, const inotify_event& event, std::string_view name) {
  if ((event.mask & IN_Q_OVERFLOW) != 0) {
    // Changes were lost: every watched directory is read again when next needed.
    ForgetWatched(cache);
    return;
  }
  const auto watched = cache.Watched.find(event.wd);
  if (watched == cache.Watched.end()) return;
  if ((event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0) {
    ForgetWatched(cache, event.wd);
    return;
  }
  const bool added = (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0;
  const bool removed = (event.mask & (IN_DELETE | IN_MOVED_FROM)) != 0;
  if (!added && !removed) return;
  const std::string entry(name);
  for (const std::string& directory : watched->second) {
    KeptListing& kept = cache.Listings.at(directory);
    // A listing that a lookup still holds stays as that lookup saw it.
    if (kept.Listing.use_count() > 1)
      kept.Listing = std::make_shared<DirectoryListing>(*kept.Listing);
    cache.Names -= kept.Listing->Names.size();
    if (added) {
      kept.Listing->Add(entry);
    } else {
      kept.Listing->Remove(entry);
    }
    cache.Names += kept.Listing->Names.size();
  }
}

/// Takes in every change the system has told of since the last time.
void TakeInChanges(ListingCache& cache) {
  if (cache.Events < 0) return;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(cache.Events, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // Anything but "nothing more" leaves the changes unknown.
      if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ForgetWatched(cache);
      return;
    }
    for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
      inotify_event event{};
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof event;
      Apply(cache, event, std::string_view(name, ::strnlen(name, event.len)));
      at += sizeof event + event.len;
    }
  }
}

#else

void TakeInChanges(ListingCache& /*cache*/) {}

#endif

/// Forgets the listings used longest ago while there are more than the bound.
void KeepWithinBound(ListingCache& cache, const std::string& newest) {
  while ((cache.Names > kKeptNames || cache.Listings.size() > kKeptListings) &&
         cache.Listings.size() > 1) {
    auto oldest = cache.Listings.end();
    for (auto kept = cache.Listings.begin(); kept != cache.Listings.end(); ++kept) {
      if (kept->first == newest) continue;
      if (oldest == cache.Listings.end() || kept->second.LastUse < oldest->second.LastUse) {
        oldest = kept;
      }
    }
    Forget(cache, oldest);
  }
}

}  // namespace

std::shared_ptr<const DirectoryListing> ListDirectory(const std::string& hostDirectory,
                                                      KeepListing keep) {
  const std::string directory = hostDirectory.empty() ? "." : hostDirectory;
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
  ListingCache& cache = Cache();
  std::unique_lock<std::mutex> guard(cache.Lock);
  TakeInChanges(cache);
  if (const auto kept = cache.Listings.find(directory); kept != cache.Listings.end()) {
    KeptListing& listing = kept->second;
    if (listing.Device == info.st_dev && listing.Inode == info.st_ino &&
        (listing.Watch >= 0 ||
         (SameTime(listing.Modified, info.st_mtim) && SameTime(listing.Changed, info.st_ctim)))) {
      listing.LastUse = ++cache.Uses;
      return listing.Listing;
    }
    Forget(cache, kept);
  }
  if (keep == KeepListing::No) {
    // Read without the lock, so that words on several threads list their
    // directories side by side.
    guard.unlock();
    return ReadListing(directory);
  }
  // Read under the lock, after the watch is made: no change of the directory
  // is taken in before its listing is kept, and none after the watch is
  // missed (one that the listing already shows is taken in again, which
  // changes nothing).
  const int watch = AddWatch(cache, directory);
  std::shared_ptr<DirectoryListing> listing = ReadListing(directory);
  if (!listing || (watch < 0 && !Settled(info))) {
    if (watch >= 0) DropWatch(cache, watch);
    return listing;
  }
  cache.Listings[directory] = KeptListing{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim,
                                          watch,       listing,     ++cache.Uses};
  if (watch >= 0) cache.Watched[watch].push_back(directory);
  cache.Names += listing->Names.size();
  KeepWithinBound(cache, directory);
  return listing;
}

bool HostEntryExists(const std::string& hostPath) {
  struct stat info {};
  return ::lstat(hostPath.c_str(), &info) == 0;
}

bool HostFolderExists(const std::string& hostPath) {
  struct stat info {};
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace vosket
