#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths/path_inspection.h"

namespace vosket {

namespace {

/// Opens for reading only (never blocking on a FIFO) and closes at once.
bool CanReadFile(const std::string& hostPath) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool CanListDirectory(const std::string& hostPath) {
  DIR* directory = ::opendir(hostPath.c_str());
  if (directory == nullptr) return false;
  ::closedir(directory);
  return true;
}

}  // namespace

PathInspection InspectHostPath(const std::string& hostPath) {
  PathInspection inspection;
  inspection.HostPath = hostPath;
  struct stat info {};
  // Through links, as the words open their files.
  if (::stat(hostPath.c_str(), &info) != 0) return inspection;
  // A read-only file system and the user's permissions, as a run meets them.
  inspection.Writable = ::access(hostPath.c_str(), W_OK) == 0;
  if (S_ISDIR(info.st_mode)) {
    inspection.Kind = PathKind::Directory;
    inspection.Readable = CanListDirectory(hostPath);
    inspection.Writable = inspection.Writable && ::access(hostPath.c_str(), X_OK) == 0;
    return inspection;
  }
  inspection.Kind = PathKind::File;
  inspection.ReadOnly = (info.st_mode & S_IWUSR) == 0;
  inspection.Readable = CanReadFile(hostPath);
  inspection.Size = static_cast<std::uint64_t>(info.st_size);
  return inspection;
}

}  // namespace vosket
