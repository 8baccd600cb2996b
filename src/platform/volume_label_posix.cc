// Volume labels on POSIX hosts: the label of the file system mounted at a
// drive's folder, read from the mount's device or image.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/dos_path.h"
#include "platform/volume_label.h"

namespace vosket {

namespace {

/// Reads `size` bytes at `offset`; false on a short read or an error.
bool ReadAt(int fd, std::span<std::uint8_t> buffer, off_t offset) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got =
        ::pread(fd, buffer.data() + done, buffer.size() - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

std::optional<std::string> CanonicalFolder(const std::string& hostPath) {
  char* resolved = ::realpath(hostPath.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string canonical = resolved;
  ::free(resolved);
  return canonical;
}

std::string ReadMountInfo() {
  const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  std::array<char, 65536> buffer{};
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

}  // namespace

std::optional<std::string> FileSystemLabel(const std::string& hostPath) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> label;
  if (::fstat(fd, &info) == 0 && (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode))) {
    label = ImageLabel([fd](std::span<std::uint8_t> buffer, std::uint64_t offset) {
      return ReadAt(fd, buffer, static_cast<off_t>(offset));
    });
  }
  ::close(fd);
  return label;
}

std::optional<std::string> HostVolumeLabel(char upper) {
  const std::optional<std::string> folder =
      CanonicalFolder(ResolvePath(std::string(1, upper) + ":\\", "reading the label of"));
  if (!folder) return std::nullopt;
  const std::optional<std::string> device = MountSource(ReadMountInfo(), *folder);
  if (!device) return std::nullopt;
  return FileSystemLabel(*device);
}

}  // namespace vosket
