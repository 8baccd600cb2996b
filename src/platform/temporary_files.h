// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/run_signals.h"

namespace vosket {

// The temporary files through which AtomicOutputFile writes. They are named
// after their file, with ".vsk-" and six random letters or digits, and are
// locked while a run writes them, so that a later run can tell a dead run's
// leftover from a file that is still being written.

/// The random letters and digits that end a temporary name.
constexpr std::size_t kTemporaryRandomLength = 6;

/// A temporary name that a file has, registered for removal when a signal
/// ends the run.
struct NamedTemporary {
  std::string Path;
  std::unique_ptr<TemporaryName> Registered;
};

/// A temporary name beside `hostPath`, not yet made: the file's name, cut
/// short where it is long, ".vsk-" and six random letters or digits.
std::string RandomTemporaryPath(const std::string& hostPath);

/// True for a name that RandomTemporaryPath makes.
bool IsTemporaryName(std::string_view name);

/// A write lock on the whole open file that lasts while it is open and ends
/// with the process, whatever ends it.
void LockWhileWriting(int fd);

/// Removes the temporary files that dead runs left in a host directory, once
/// per run and directory; one that a live run writes is kept.
void RemoveStaleTemporaries(const std::string& hostDirectory);

#ifndef _WIN32
/// Gives the unnamed open file `fd` a temporary name beside `hostPath`,
/// registered before it is made: the name, or none with errno set.
std::optional<NamedTemporary> LinkUnnamed(int fd, const std::string& hostPath);

/// Gives the unnamed open file `fd` the name `hostPath`, which must be free:
/// false with errno set (EEXIST when the name is taken). Only where
/// UnnamedFilesNameable.
bool LinkUnnamedAs(int fd, const std::string& hostPath);

/// True when `hostPath` names the open file `fd` itself (not a link to it),
/// so that renaming or removing that name acts on this run's own file. Safe
/// in a signal handler: the handler of the ending signals asks it too.
bool NamesFile(const char* hostPath, int fd) noexcept;

/// Whether another process holds the lock of LockWhileWriting on the open
/// file; none when the file system keeps no locks, so that nobody can tell.
std::optional<bool> LockedElsewhere(int fd);

/// An exclusive lock on a host directory while it lives, held by a run that
/// makes a named temporary file there and by one that removes the dead
/// runs' leftovers, so that a file is locked by its writer before any other
/// run can look at it. Where the directory cannot be locked, nothing is held.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::string& hostDirectory);
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

 private:
  int fd_ = -1;
};
#endif

}  // namespace vosket
