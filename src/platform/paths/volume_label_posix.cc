// Volume labels on POSIX hosts: the label of the file system mounted at a
// drive's folder, read from the mount's device or image. The mount's device
// is found in /proc/self/mountinfo, or without /proc by the folder's device
// number.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/files/files_shared.h"
#include "platform/files/proc_files.h"
#include "platform/paths/dos_path.h"
#include "platform/paths/volume_label.h"

namespace vosket {

namespace {

std::optional<std::string> CanonicalFolder(const std::string& hostPath) {
  char* resolved = ::realpath(hostPath.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string canonical = resolved;
  ::free(resolved);
  return canonical;
}

/// The text of one of the system's own files (in /proc or /sys), as far as
/// it can be read; empty when it cannot be opened.
std::string ReadSystemFile(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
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

/// True when the folder is the root of a mount: the system says so, or,
/// where it cannot, the folder's parent lies on another device or is the
/// folder itself (the root).
bool IsMountRoot(const std::string& folder, const struct statx& info) {
  if ((info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
    return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  }
  struct stat parent {};
  if (::stat((folder + "/..").c_str(), &parent) != 0) return false;
  const bool sameDevice =
      major(parent.st_dev) == info.stx_dev_major && minor(parent.st_dev) == info.stx_dev_minor;
  return !sameDevice || parent.st_ino == info.stx_ino;
}

/// The device's name in its uevent file ("DEVNAME=loop0"); none without one.
std::optional<std::string> DeviceName(const std::string& ueventPath) {
  const std::string text = ReadSystemFile(ueventPath.c_str());
  constexpr std::string_view kKey = "DEVNAME=";
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = std::string_view(text).substr(start, end - start);
    if (line.starts_with(kKey) && line.size() > kKey.size()) {
      return std::string(line.substr(kKey.size()));
    }
    start = end + 1;
  }
  return std::nullopt;
}

/// True when `node` is the block device of number `device`.
bool IsBlockDevice(const std::string& node, dev_t device) {
  struct stat info {};
  return ::stat(node.c_str(), &info) == 0 && S_ISBLK(info.st_mode) && info.st_rdev == device;
}

}  // namespace

std::optional<std::string> FileSystemLabel(const std::string& hostPath) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> label;
  if (::fstat(fd, &info) == 0 && (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode))) {
    label = ImageLabel([fd](std::span<std::uint8_t> buffer, std::uint64_t offset) {
      const Transferred got = ReadFileAt(fd, buffer.data(), buffer.size(), offset);
      return got.Error == kNoHostError && got.Done == buffer.size();
    });
  }
  ::close(fd);
  return label;
}

std::optional<std::string> MountedBlockDevice(const std::string& mountPoint) {
  struct statx folder {};
  if (::statx(AT_FDCWD, mountPoint.c_str(), AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &folder) != 0) {
    return std::nullopt;
  }
  if (!IsMountRoot(mountPoint, folder)) return std::nullopt;
  const dev_t device = makedev(folder.stx_dev_major, folder.stx_dev_minor);
  const std::string number =
      std::to_string(folder.stx_dev_major) + ":" + std::to_string(folder.stx_dev_minor);
  if (const std::optional<std::string> name = DeviceName("/sys/dev/block/" + number + "/uevent")) {
    const std::string node = "/dev/" + *name;
    if (IsBlockDevice(node, device)) return node;
  }
  // Without /sys either, the block devices in /dev are searched for it.
  DIR* devices = ::opendir("/dev");
  if (devices == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(devices)) {
    const std::string node = std::string("/dev/") + entry->d_name;
    if (IsBlockDevice(node, device)) {
      found = node;
      break;
    }
  }
  ::closedir(devices);
  return found;
}

std::optional<std::string> HostVolumeLabel(char upper) {
  const std::optional<std::string> folder =
      CanonicalFolder(ResolvePath(std::string(1, upper) + ":\\", "reading the label of"));
  if (!folder) return std::nullopt;
  const std::optional<std::string> device =
      ProcFilesUsable() ? MountSource(ReadSystemFile("/proc/self/mountinfo"), *folder)
                        : MountedBlockDevice(*folder);
  if (!device) return std::nullopt;
  return FileSystemLabel(*device);
}

}  // namespace vosket
