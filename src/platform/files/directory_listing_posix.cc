// Directory listings on POSIX hosts, kept in memory while their directory
// stays as it was, and kept up to date with the changes the run itself
// makes there.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/files/directory_listing.h"
#include "platform/files/io_watch.h"
#include "platform/process/run_error.h"
#include "text/upper_case.h"

namespace vosket {

// A 32-bit host's 32-bit readdir and stat fail with EOVERFLOW on a large
// file, inode number or directory offset (ext4 gives 64-bit offsets to what
// a 64-bit kernel takes for a 64-bit program, qemu-user's programs among
// them), and a failed readdir looks like the end of the directory; the build
// sets _FILE_OFFSET_BITS=64 for the 64-bit ones.
static_assert(sizeof(off_t) == 8 && sizeof(ino_t) == 8,
              "off_t and ino_t must be 64-bit: build with _FILE_OFFSET_BITS=64");

namespace {

/// A change within this many seconds of a read may share its timestamp with a
/// later change on a file system with coarse times (FAT keeps two seconds),
/// so a listing of a directory whose times are coarse is kept only when its
/// last change is older.
constexpr time_t kSettledSeconds = 3;

/// The most names and listings kept at once; beyond them the listings used
/// longest ago go, so that memory does not grow with the directories a run
/// looks into.
constexpr std::size_t kKeptNames = std::size_t{1} << 16;
constexpr std::size_t kKeptListings = 1024;
/// The most file systems noted as giving times of their own.
constexpr std::size_t kKnownDevices = 64;

/// What tells one state of a directory from another: a change of its
/// entries gives it new times.
struct DirectoryStamp {
  dev_t Device = 0;
  ino_t Inode = 0;
  timespec Modified{};
  timespec Changed{};
};

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool operator==(const DirectoryStamp& a, const DirectoryStamp& b) {
  return a.Device == b.Device && a.Inode == b.Inode && SameTime(a.Modified, b.Modified) &&
         SameTime(a.Changed, b.Changed);
}

DirectoryStamp StampOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
}

constexpr long kMillisecond = 1000000;

/// True where the directory's times are finer than a millisecond. Times in
/// whole milliseconds (FAT's, and those of file systems that keep seconds)
/// may hide a change behind an earlier one for a long while.
bool FineTimes(const DirectoryStamp& stamp) {
  return stamp.Modified.tv_nsec % kMillisecond != 0 && stamp.Changed.tv_nsec % kMillisecond != 0;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

timespec LastChange(const DirectoryStamp& stamp) {
  return Before(stamp.Modified, stamp.Changed) ? stamp.Changed : stamp.Modified;
}

/// The clock the file system takes the times of a change from: it moves on
/// by the system's clock tick. A file system with fine times gives a change
/// made after its times were read (by stat) a finer time of its own, ahead
/// of this clock, where the system does so; elsewhere a change made within
/// the same tick as another may share its time.
timespec FileSystemClock() {
  timespec now{};
#ifdef CLOCK_REALTIME_COARSE
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
#else
  ::clock_gettime(CLOCK_REALTIME, &now);
  now.tv_sec -= 1;
#endif
  return now;
}

/// True when the directory's last change, read by a stat just before the
/// clock showed `clock`, has a finer time of its own, ahead of the clock.
bool AheadOfClock(const DirectoryStamp& stamp, const timespec& clock) {
  return FineTimes(stamp) && Before(clock, LastChange(stamp));
}

/// True when the file system of the run's own file `ownFile`, on `device`,
/// gives a change made after a stat a time of its own: its mode is set
/// twice, to the same, with a stat between, and the second change has a
/// time ahead of the clock. False too where the clock's tick passed between
/// them, or where setting the mode again could drop a set-id bit.
bool GivesOwnTimes(int ownFile, dev_t device) {
  struct stat info {};
  if (::fstat(ownFile, &info) != 0 || info.st_dev != device || !S_ISREG(info.st_mode) ||
      (info.st_mode & (S_ISUID | S_ISGID)) != 0) {
    return false;
  }
  const mode_t mode = info.st_mode & 07777;
  if (::fchmod(ownFile, mode) != 0 || ::fstat(ownFile, &info) != 0 ||
      ::fchmod(ownFile, mode) != 0 || ::fstat(ownFile, &info) != 0) {
    return false;
  }
  const timespec clock = FileSystemClock();
  return info.st_ctim.tv_nsec % kMillisecond != 0 && Before(clock, info.st_ctim);
}

/// True when a listing read after the directory's times were taken as
/// `stamp` (the clock showing `before` just before and `after` just after)
/// shows every change that those times do not: a later change is sure to
/// give it other times. That is so when the clock's tick had passed its last
/// change, when that change has a time ahead of the clock (the system gives
/// a change after a stat a time of its own), or when it is a few seconds old.
bool ShowsAllChanges(const DirectoryStamp& stamp, const timespec& before, const timespec& after) {
  const timespec lastChange = LastChange(stamp);
  if (FineTimes(stamp) && (Before(lastChange, before) || Before(after, lastChange))) return true;
  return after.tv_sec - lastChange.tv_sec >= kSettledSeconds;
}

/// A directory listing kept for the lookups after it, while its directory
/// keeps the times it was read (or last changed by this run) with.
struct KeptListing {
  DirectoryStamp Stamp;
  std::shared_ptr<DirectoryListing> Listing;
  std::uint64_t LastUse = 0;
  /// Tells this listing from one read later for the same directory.
  std::uint64_t Id = 0;
  /// The changes of this run under way in the directory: while there are
  /// any, the directory's times may be those of a change not yet taken in.
  int Changing = 0;
};

/// The listings kept, shared by the words on several threads under Lock.
struct ListingCache {
  std::mutex Lock;
  std::unordered_map<std::string, KeptListing> Listings;
  std::size_t Names = 0;
  std::uint64_t Uses = 0;
  std::uint64_t Ids = 0;
  /// The file systems seen to give a change after a stat a time of its own:
  /// there a stat's times tell the directory from any later state of it.
  std::vector<dev_t> OwnTimes;

  bool KnowsOwnTimes(dev_t device) const {
    return std::find(OwnTimes.begin(), OwnTimes.end(), device) != OwnTimes.end();
  }
  void NoteOwnTimes(dev_t device) {
    if (KnowsOwnTimes(device)) return;
    if (OwnTimes.size() >= kKnownDevices) OwnTimes.erase(OwnTimes.begin());
    OwnTimes.push_back(device);
  }

  void Forget(std::unordered_map<std::string, KeptListing>::iterator kept) {
    Names -= kept->second.Listing->Names.size();
    Listings.erase(kept);
  }
  void Forget(const std::string& directory) {
    if (const auto kept = Listings.find(directory); kept != Listings.end()) Forget(kept);
  }

  /// Forgets the listings used longest ago while there are more than the bound.
  void KeepWithinBound(const std::string& newest) {
    while ((Names > kKeptNames || Listings.size() > kKeptListings) && Listings.size() > 1) {
      auto oldest = Listings.end();
      for (auto kept = Listings.begin(); kept != Listings.end(); ++kept) {
        if (kept->first == newest) continue;
        if (oldest == Listings.end() || kept->second.LastUse < oldest->second.LastUse) {
          oldest = kept;
        }
      }
      Forget(oldest);
    }
  }
};

ListingCache& Cache() {
  static ListingCache cache;
  return cache;
}

std::shared_ptr<DirectoryListing> ReadListing(const std::string& directory) {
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
    listing->Add(std::string(name));
  }
  WatchListed(directory);
  return listing;
}

/// Keeps errno as it was for the caller, whose failure it may describe.
class SavedErrno {
 public:
  SavedErrno() = default;
  SavedErrno(const SavedErrno&) = delete;
  SavedErrno& operator=(const SavedErrno&) = delete;
  ~SavedErrno() { errno = saved_; }

 private:
  int saved_ = errno;
};

/// The directory of a host path, as the lookups name it ("." for none).
std::string DirectoryOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

std::string NameOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace

struct DirectoryChangeStamp {
  DirectoryStamp Stamp;
  /// The listing whose count of changes under way this change is in.
  std::uint64_t Listing = 0;
};

std::shared_ptr<const DirectoryListing> ListDirectory(const std::string& hostDirectory,
                                                      KeepListing keep) {
  const std::string directory = hostDirectory.empty() ? "." : hostDirectory;
  ListingCache& cache = Cache();
  std::unique_lock<std::mutex> guard(cache.Lock);
  const timespec clockBefore = FileSystemClock();
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    cache.Forget(directory);
    return nullptr;
  }
  const timespec clockAfter = FileSystemClock();
  const DirectoryStamp stamp = StampOf(info);
  if (AheadOfClock(stamp, clockAfter)) cache.NoteOwnTimes(stamp.Device);
  if (const auto kept = cache.Listings.find(directory); kept != cache.Listings.end()) {
    KeptListing& listing = kept->second;
    // While this run changes the directory, its new times are those of a
    // change not yet taken in, and the listing shows it as it was before.
    if (listing.Stamp == stamp || (listing.Changing > 0 && listing.Stamp.Device == stamp.Device &&
                                   listing.Stamp.Inode == stamp.Inode)) {
      listing.LastUse = ++cache.Uses;
      return listing.Listing;
    }
    cache.Forget(kept);
  }
  if (keep == KeepListing::No) {
    // Read without the lock, so that words on several threads list their
    // directories side by side.
    guard.unlock();
    return ReadListing(directory);
  }
  // Read under the lock, so that words on several threads that look into
  // one directory read it once.
  std::shared_ptr<DirectoryListing> listing = ReadListing(directory);
  if (!listing || !ShowsAllChanges(stamp, clockBefore, clockAfter)) return listing;
  cache.Listings[directory] = KeptListing{stamp, listing, ++cache.Uses, ++cache.Ids};
  cache.Names += listing->Names.size();
  cache.KeepWithinBound(directory);
  return listing;
}

ListingChange::ListingChange(const std::string& hostPath, int ownFile)
    : directory_(DirectoryOf(hostPath)) {
  const SavedErrno saved;
  ListingCache& cache = Cache();
  bool ownTimesKnown = false;
  {
    const std::lock_guard<std::mutex> guard(cache.Lock);
    if (!cache.Listings.contains(directory_)) return;
    ownTimesKnown = cache.KnowsOwnTimes(cache.Listings.at(directory_).Stamp.Device);
  }
  struct stat info {};
  const bool stated = ::stat(directory_.c_str(), &info) == 0;
  // Where this change is the first after a tick of the clock, its time is the
  // tick's, no finer: what the file system does with a later one is learnt
  // from the run's own file beforehand.
  const bool ownTimesLearnt = !ownTimesKnown && stated && ownFile >= 0 &&
                              FineTimes(StampOf(info)) && GivesOwnTimes(ownFile, info.st_dev);
  const std::lock_guard<std::mutex> guard(cache.Lock);
  if (ownTimesLearnt) cache.NoteOwnTimes(info.st_dev);
  const auto kept = cache.Listings.find(directory_);
  if (kept == cache.Listings.end()) return;
  // The directory changed since it was read, by another program: read it anew.
  if (!stated || !(kept->second.Stamp == StampOf(info))) {
    cache.Forget(kept);
    return;
  }
  ++kept->second.Changing;
  before_ =
      std::make_unique<DirectoryChangeStamp>(DirectoryChangeStamp{StampOf(info), kept->second.Id});
}

ListingChange::~ListingChange() {
  if (!before_) return;
  const SavedErrno saved;
  // The change was not taken in: nothing says what the directory holds now.
  ListingCache& cache = Cache();
  const std::lock_guard<std::mutex> guard(cache.Lock);
  cache.Forget(directory_);
}

namespace {

/// Ends one change under way of the listing `id`, if it is still the one kept.
void EndChange(ListingCache& cache, const std::string& directory, std::uint64_t id) {
  if (const auto kept = cache.Listings.find(directory);
      kept != cache.Listings.end() && kept->second.Id == id) {
    --kept->second.Changing;
  }
}

}  // namespace

void ListingChange::Done(std::initializer_list<std::string_view> hostPaths) noexcept {
  if (!before_) return;
  const SavedErrno saved;
  const DirectoryStamp before = before_->Stamp;
  const std::uint64_t id = before_->Listing;
  before_.reset();
  ListingCache& cache = Cache();
  try {
    struct stat info {};
    const bool stated = ::stat(directory_.c_str(), &info) == 0;
    const timespec clock = FileSystemClock();
    std::vector<std::pair<std::string, bool>> entries;
    for (const std::string_view hostPath : hostPaths) {
      const std::string path(hostPath);
      if (path.empty() || DirectoryOf(path) != directory_) continue;
      struct stat entry {};
      entries.emplace_back(NameOf(path), ::lstat(path.c_str(), &entry) == 0);
    }
    const std::lock_guard<std::mutex> guard(cache.Lock);
    EndChange(cache, directory_, id);
    const auto kept = cache.Listings.find(directory_);
    if (kept == cache.Listings.end()) return;
    const DirectoryStamp after = StampOf(info);
    const bool ownTime = stated && AheadOfClock(after, clock);
    if (ownTime) cache.NoteOwnTimes(after.Device);
    // Read anew when neither the times before this change nor those after it
    // are those it was kept with (another program has changed it meanwhile),
    // or when the times after it may be those of a later change too: a time
    // of its own, ahead of the clock, tells this change from the next, and so
    // does any time on a file system known to give a change after a stat (the
    // one just made) a time of its own. A change that is the first after a
    // tick of the clock has the tick's time there, not one ahead of it.
    if (!stated || !FineTimes(after) || !(ownTime || cache.KnowsOwnTimes(after.Device)) ||
        !(kept->second.Stamp == before || kept->second.Stamp == after)) {
      cache.Forget(kept);
      return;
    }
    KeptListing& listing = kept->second;
    // The change goes into a copy: a lookup on another thread may still read
    // the listing it was handed, which stays as that lookup saw it. (Its use
    // count says nothing that orders the reads of a thread that let go of it.)
    listing.Listing = std::make_shared<DirectoryListing>(*listing.Listing);
    cache.Names -= listing.Listing->Names.size();
    for (const auto& [name, present] : entries) {
      if (present) {
        listing.Listing->Add(name);
      } else {
        listing.Listing->Remove(name);
      }
    }
    cache.Names += listing.Listing->Names.size();
    listing.Stamp = after;
  } catch (...) {
    const std::lock_guard<std::mutex> guard(cache.Lock);
    EndChange(cache, directory_, id);
    cache.Forget(directory_);
  }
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
