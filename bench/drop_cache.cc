// drop-cache DIR...: empties the page cache of every regular file under the
// directories given, for bench/run's runs with cold caches. Each file's
// dirty pages are written first (fdatasync), then the kernel is told that
// none of its pages are needed (posix_fadvise POSIX_FADV_DONTNEED). It needs
// no root and leaves every other file of the machine in the cache; the
// directories' own entries stay cached. On a failure it names the file and
// exits 1, after trying every other file.

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

bool gFailed = false;

void Report(const char* call, const char* path, int error) {
  std::cerr << "drop-cache: " << call << " " << path << ": " << std::strerror(error) << '\n';
  gFailed = true;
}

int DropFile(const char* path, const struct stat* info, int kind, struct FTW* /*walk*/) {
  if (kind == FTW_DNR || kind == FTW_NS) {
    Report("reading", path, errno);
    return 0;
  }
  if (kind != FTW_F || !S_ISREG(info->st_mode)) return 0;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    Report("open", path, errno);
    return 0;
  }
  if (::fdatasync(fd) != 0) Report("fdatasync", path, errno);
  // posix_fadvise returns its error instead of setting errno.
  if (const int error = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED); error != 0) {
    Report("posix_fadvise", path, error);
  }
  ::close(fd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "Usage: drop-cache DIR...\n";
    return 2;
  }
  constexpr int kOpenDirectories = 16;
  for (int at = 1; at < argc; ++at) {
    if (::nftw(argv[at], DropFile, kOpenDirectories, FTW_PHYS) != 0)
      Report("walking", argv[at], errno);
  }
  return gFailed ? 1 : 0;
}
