#include "support/directory_times.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace vosket::testing {

#ifdef _WIN32

bool FoldersAreListedOnce(const std::filesystem::path& /*directory*/) { return true; }

#else

namespace {

/// Reads the directory's change time into `last`; true when it is the one there before.
bool SameChangeTime(const std::filesystem::path& directory, struct timespec& last) {
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0) return true;
  const bool same = info.st_ctim.tv_sec == last.tv_sec && info.st_ctim.tv_nsec == last.tv_nsec;
  last = info.st_ctim;
  return same;
}

}  // namespace

bool FoldersAreListedOnce(const std::filesystem::path& directory) {
  constexpr int kTries = 20;
  struct timespec last {};
  SameChangeTime(directory, last);
  bool own = true;
  for (int attempt = 0; attempt < kTries && own; ++attempt) {
    const std::filesystem::path file = directory / ("times-" + std::to_string(attempt));
    std::ofstream(file).put('t');
    own = !SameChangeTime(directory, last);
    std::filesystem::remove(file);
    own = own && !SameChangeTime(directory, last);
  }
  return own;
}

#endif

void LetTimesSettle() {
  // Longer than the clock tick of any Linux system (at least 100 a second).
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace vosket::testing
