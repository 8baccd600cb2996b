// Internal to src/platform: the rest of the program does not include it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/files_shared.h"
#include "platform/process/run_signals.h"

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

/// Makes the file under a temporary name, or links an open file to it, and
/// returns its descriptor, or a negative number with the host's error in
/// `error` (kNameTaken when another file has the name).
using TemporaryMaker = std::function<int(const std::string& path, HostError& error)>;

/// Gives a file the temporary name `path` beside `hostPath` through `make`,
/// registered before it is made; a name that another file has taken is
/// tried again with other random characters, a hundred names at the most.
/// The name, or none with `error` set.
std::optional<NamedTemporary> MakeTemporaryName(std::string path, const std::string& hostPath,
                                                const TemporaryMaker& make, HostError& error);

/// Gives the unnamed open file `fd` the name `hostPath`, which must be free
/// (kNameTaken when it is not); only where UnnamedFilesNameable. Windows
/// makes no file without a name, so none is linked there.
HostError LinkUnnamedAs(int fd, const std::string& hostPath);

/// True for a name that RandomTemporaryPath makes.
bool IsTemporaryName(std::string_view name);

/// A write lock on the whole open file that lasts while it is open and ends
/// with the process, whatever ends it.
void LockWhileWriting(int fd);

/// Removes the temporary files that dead runs left in a host directory, once
/// per run and directory; one that a live run writes is kept.
void RemoveStaleTemporaries(const std::string& hostDirectory);

/// What tells a host directory from every other, however its path is
/// spelled; none when it is not there.
std::optional<std::string> DirectoryIdentity(const std::string& hostDirectory);

/// Removes the temporary file `name` of `hostDirectory` when it is a regular
/// file that no live run writes, and only the file that was tested.
void RemoveIfLeftOver(const std::string& hostDirectory, const std::string& name);

#ifndef _WIN32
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
