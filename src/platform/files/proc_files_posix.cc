#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/fault_seam.h"
#include "platform/files/file_descriptor.h"
#include "platform/files/proc_files.h"

namespace vosket {

namespace {

/// The file system type that statfs gives for /proc.
constexpr long kProcMagic = 0x9fa0;

bool ProcMounted() {
  static const bool kMounted = [] {
    struct statfs info {};
    return ::statfs("/proc/self/fd", &info) == 0 && static_cast<long>(info.f_type) == kProcMagic;
  }();
  return kMounted;
}

/// Whether linkat may link a descriptor of this process itself
/// (AT_EMPTY_PATH): a link to "/." is refused as taken (EEXIST) only once
/// the descriptor has passed the permission check, which a process that may
/// not do so fails first (ENOENT), and nothing is linked either way.
bool DescriptorLinksAllowed() {
  static const bool kAllowed = [] {
    const FileDescriptor root(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return root.IsOpen() && ::linkat(root.Get(), "", AT_FDCWD, "/.", AT_EMPTY_PATH) != 0 &&
           errno == EEXIST;
  }();
  return kAllowed;
}

}  // namespace

bool ProcFilesUsable() { return ProcFilesAllowed() && ProcMounted(); }

bool UnnamedFilesNameable() {
  return UnnamedFilesAllowed() && (ProcFilesUsable() || DescriptorLinksAllowed());
}

}  // namespace vosket
