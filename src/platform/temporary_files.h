#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vosket {

// The temporary files through which AtomicOutputFile writes. They are named
// after their file, with ".vsk-" and six random letters or digits, and are
// locked while a run writes them, so that a later run can tell a dead run's
// leftover from a file that is still being written.

/// The random letters and digits that end a temporary name.
constexpr std::size_t kTemporaryRandomLength = 6;

/// The start of a temporary name beside `hostPath`; six random characters follow.
std::string TemporaryPrefix(const std::string& hostPath);

/// The start of a temporary name for the file `name` in the host folder
/// `folder` (given with its trailing separator), on every host.
std::string TemporaryStem(std::string_view folder, std::string_view name);

/// True for a name that TemporaryPrefix and six random characters make.
bool IsTemporaryName(std::string_view name);

/// A write lock on the whole open file that lasts while it is open and ends
/// with the process, whatever ends it.
void LockWhileWriting(int fd);

/// True when another process holds the lock of LockWhileWriting on the file
/// at `hostPath`.
bool WrittenByLiveRun(const std::string& hostPath);

/// Removes the temporary files that dead runs left in a host directory, once
/// per run and directory; one that a live run writes is kept.
void RemoveStaleTemporaries(const std::string& hostDirectory);

/// Gives the unnamed open file `fd` a temporary name beside `hostPath`: the
/// name, or none with errno set.
std::optional<std::string> LinkUnnamed(int fd, const std::string& hostPath);

}  // namespace vosket
