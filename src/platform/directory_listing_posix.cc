// Directory listings on POSIX hosts, kept in memory while a directory stays
// unchanged.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <string_view>

#include "platform/directory_listing.h"
#include "platform/run_error.h"
#include "platform/upper_case.h"

namespace vosket {

// A 32-bit host's 32-bit readdir and stat fail with EOVERFLOW on a large
// file, inode number or directory offset (ext4 gives 64-bit offsets to what
// a 64-bit kernel takes for a 64-bit program, qemu-user's programs among
// them), and a failed readdir looks like the end of the directory; the build
// sets _FILE_OFFSET_BITS=64 for the 64-bit ones.
static_assert(sizeof(off_t) == 8 && sizeof(ino_t) == 8,
              "off_t and ino_t must be 64-bit: build with _FILE_OFFSET_BITS=64");

namespace {

/// A directory listing kept while its directory stays unchanged.
struct CachedListing {
  dev_t Device = 0;
  ino_t Inode = 0;
  timespec Modified{};
  timespec Changed{};
  std::shared_ptr<const DirectoryListing> Listing;
};

/// A change within this many seconds of a read may share its timestamp with a
/// later change (file systems with coarse clocks), so such a listing is not kept.
constexpr time_t kSettledSeconds = 3;

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::unordered_map<std::string, CachedListing>& ListingCache() {
  static std::unordered_map<std::string, CachedListing> cache;
  return cache;
}

/// Words on several threads share the cache.
std::mutex& ListingCacheLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<const DirectoryListing> ReadListing(const std::string& directory) {
  // Closed on every way out, running out of memory included.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
  // Out of descriptors the directory is still there: taken as unreadable, its
  // files would look missing, and FO would take them offline.
  if (!dir && (errno == EMFILE || errno == ENFILE)) {
    throw RunError{dos_error::kTooManyOpenFiles, "reading directory " + directory, directory};
  }
  if (!dir) return nullptr;
  auto listing = std::make_shared<DirectoryListing>();
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    listing->Names.emplace_back(name);
  }
  std::sort(listing->Names.begin(), listing->Names.end());
  listing->SpellingsByUpperName.reserve(listing->Names.size());
  for (const std::string& name : listing->Names) {
    listing->SpellingsByUpperName[UpperCase(name)].push_back(name);
  }
  return listing;
}

}  // namespace

std::shared_ptr<const DirectoryListing> ListDirectory(const std::string& hostDirectory) {
  const std::string directory = hostDirectory.empty() ? "." : hostDirectory;
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
  auto& cache = ListingCache();
  {
    const std::lock_guard<std::mutex> guard(ListingCacheLock());
    const auto cached = cache.find(directory);
    if (cached != cache.end() && cached->second.Device == info.st_dev &&
        cached->second.Inode == info.st_ino && SameTime(cached->second.Modified, info.st_mtim) &&
        SameTime(cached->second.Changed, info.st_ctim)) {
      return cached->second.Listing;
    }
  }
  // Read without the lock, so that words on several threads list their
  // directories side by side.
  auto listing = ReadListing(directory);
  if (!listing) return nullptr;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const time_t lastChange = std::max(info.st_mtim.tv_sec, info.st_ctim.tv_sec);
  const std::lock_guard<std::mutex> guard(ListingCacheLock());
  if (now.tv_sec - lastChange >= kSettledSeconds) {
    cache[directory] = CachedListing{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim, listing};
  } else {
    cache.erase(directory);
  }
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
