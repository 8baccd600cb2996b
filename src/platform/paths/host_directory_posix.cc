/*
 * Lists the regular files of a host folder by reading its names and then asking the system about
 * each one. The order of the checks tells the two errors apart: the folder is tested first, so a
 * listing that fails afterwards is reported as access denied.
 */
#include <sys/stat.h>

#include <memory>

#include "platform/files/directory_listing.h"
#include "platform/paths/host_directory.h"
#include "platform/process/run_error.h"

namespace vosket {

namespace {

std::string Joined(std::string_view directory, const std::string& name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

HostFile FactsOf(const std::string& name, const struct stat& info) {
  HostFile file;
  file.Name = name;
  file.Size = static_cast<std::uint64_t>(info.st_size);
  file.Modified = LocalTime(static_cast<std::int64_t>(info.st_mtim.tv_sec));
  return file;
}

}  // namespace

std::vector<HostFile> ListHostFiles(std::string_view hostDirectory) {
  const std::string directory = hostDirectory.empty() ? "." : std::string(hostDirectory);
  const std::string place = "reading directory " + std::string(hostDirectory);
  if (!HostFolderExists(directory)) throw RunError{dos_error::kPathNotFound, place, directory};
  const std::shared_ptr<const DirectoryListing> listing = ListDirectory(directory, KeepListing::No);
  if (!listing) throw RunError{dos_error::kAccessDenied, place, directory};
  std::vector<HostFile> files;
  // Nothing is sorted here: the result keeps the order of the listing's names.
  for (const std::string& name : listing->Names) {
    struct stat entry {};
    const std::string path = Joined(directory, name);
    // stat follows links, so a link to a file is listed with its target's size. A dangling link,
    // or a file deleted since the listing, is passed over without an error.
    if (::stat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) continue;
    files.push_back(FactsOf(name, entry));
  }
  return files;
}

}  // namespace vosket
