/*
 * Turns a DOS path into a host path where the file system tells upper from lower case. ResolvePath
 * takes its starting folder from the drive letter or the leading separator, then hands the rest to
 * WalkDosComponents, whose callback looks up each name in the folder reached so far and joins on
 * the host's spelling. A name with no match keeps the spelling given, so the path of a file still
 * to be created resolves too.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/directory_listing.h"
#include "platform/paths/dos_path.h"
#include "platform/paths/dos_path_components.h"
#include "platform/process/environment.h"
#include "platform/process/run_error.h"

namespace vosket {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// An empty directory adds no slash, so a relative path stays relative instead of starting at the
// host's root.
std::string Join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the buffer is too small, so it is doubled and tried again; another failure
    // gives an empty path.
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::optional<std::string> CanonicalPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string canonical = resolved;
  ::free(resolved);
  return canonical;
}

// Expects canonical paths. The slash test after the prefix keeps /srv/bbs from holding /srv/bbs2.
bool Contains(const std::string& directory, const std::string& path) {
  if (directory == "/") return true;
  return path == directory ||
         (path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
          path[directory.size()] == '/');
}

/// The host directory of the drive that holds the current directory.
std::string CurrentDriveRoot() {
  const std::string current = CurrentDirectory();
  std::string best;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::string> mapped = GetEnvironment(std::string("VOSKET_DRIVE_") + letter);
    if (!mapped || mapped->empty()) continue;
    const std::optional<std::string> root = CanonicalPath(*mapped);
    // Mapped folders may nest: with D: at /srv and E: at /srv/c, a current directory of /srv/c/BBS
    // belongs to E:, the longer root.
    if (root && Contains(*root, current) && root->size() > best.size()) best = *root;
  }
  return best.empty() ? "/" : best;
}

std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

/// The host spelling of `name` inside `directory`; `name` itself when nothing matches.
std::string LookUp(const std::string& directory, const std::string& name) {
  struct stat info {};
  // lstat does not follow links, so a dangling link still counts as an exact match, and an exact
  // match needs no listing.
  if (::lstat(Join(directory, name).c_str(), &info) == 0) return name;
  const auto listing = ListDirectory(directory);
  if (!listing) return name;
  std::string spelling = MatchingSpelling(*listing, name);
  return spelling.empty() ? name : spelling;
}

/// The host folder of drive `letter`: RunError 3 naming the variable when it is unset or empty.
std::string DriveFolder(char letter, std::string_view dosPath, std::string_view doing) {
  const std::optional<std::string> mapped = MappedDriveFolder(letter, dosPath, doing);
  if (!mapped) {
    throw RunError{dos_error::kPathNotFound,
                   std::string(doing) + " " + std::string(dosPath) + " (drive " + letter +
                       ": is not mapped; set VOSKET_DRIVE_" + letter + ")",
                   {}};
  }
  return StripTrailingSlashes(*mapped);
}

}  // namespace

void RequireReachableDrive(std::string_view dosPath, std::string_view doing) {
  if (const std::optional<char> letter = DriveLetterOf(dosPath)) {
    // Called for its RunError alone; the folder is dropped.
    DriveFolder(*letter, dosPath, doing);
  }
}

std::string ResolvePath(std::string_view dosPath, std::string_view doing) {
  RefuseNul(dosPath, doing);
  std::string current;
  bool rooted = false;
  std::size_t start = 0;
  if (const std::optional<char> letter = DriveLetterOf(dosPath)) {
    current = DriveFolder(*letter, dosPath, doing);
    rooted = true;
    // Skips the letter and the colon. "C:BBS" thus starts at the drive's root, just as "C:\\BBS"
    // does.
    start = 2;
  } else if (!dosPath.empty() && IsSeparator(dosPath[0])) {
    current = CurrentDriveRoot();
    rooted = true;
  }

  return WalkDosComponents(dosPath, start, std::move(current), rooted,
                           [](const std::string& directory, const std::string& name) {
                             // A ".." that arrives here is one kept at the start of a relative
                             // path, and it has no spelling to look up.
                             return Join(directory, name == ".." ? name : LookUp(directory, name));
                           });
}

}  // namespace vosket
