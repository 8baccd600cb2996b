#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/paths/current_directory.h"
#include "platform/paths/dos_path.h"
#include "platform/paths/dos_path_components.h"
#include "platform/process/run_error.h"

namespace vosket {

namespace {

int DosErrorOfChange(int error) {
  return error == EACCES || error == EPERM ? dos_error::kAccessDenied : dos_error::kPathNotFound;
}

}  // namespace

SavedDirectory SavedDirectory::Remember() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw RunError{dos_error::kPathNotFound, "reading the current directory", {}};
  return SavedDirectory(fd);
}

SavedDirectory::~SavedDirectory() {
  if (fd_ < 0) return;
  [[maybe_unused]] const int ignored = ::fchdir(fd_);
  ::close(fd_);
}

void SavedDirectory::Restore() {
  if (fd_ < 0) return;
  const int fd = std::exchange(fd_, -1);
  const bool back = ::fchdir(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!back)
    throw RunError{DosErrorOfChange(error), "changing back to the directory of the run", {}};
}

void ChangeToDriveRoot(std::string_view letter) {
  const std::string root = DriveRoot(letter);
  const std::string hostPath = ResolvePath(root, "changing to");
  if (::chdir(hostPath.c_str()) != 0) {
    throw RunError{DosErrorOfChange(errno), "changing to " + root, hostPath};
  }
}

}  // namespace vosket
