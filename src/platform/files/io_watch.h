#pragma once

#include <cstddef>
#include <string>

namespace vosket {

/// A test's view of the input the program does: told of every read of a file
/// through the platform's read path and of every directory listed from the
/// disk (a listing served from those kept in memory is not a new one), so
/// that a test can hold a word to reading its input once. Nothing but a test
/// installs one; without it the program only checks that none is there.
class IoWatch {
 public:
  IoWatch() = default;
  IoWatch(const IoWatch&) = delete;
  IoWatch& operator=(const IoWatch&) = delete;
  virtual ~IoWatch() = default;

  /// `bytes` were read from the host file `hostPath`. Called from whichever
  /// thread read them, with no lock held: a watch guards its own state.
  virtual void Read(const std::string& hostPath, std::size_t bytes) = 0;
  /// The host directory `hostDirectory` was listed from the disk.
  virtual void Listed(const std::string& hostDirectory) = 0;
};

/// Makes `watch` the one told until another one (or nullptr, for none) is installed.
void InstallIoWatch(IoWatch* watch);

/// What the platform's reads and listings call; each tells the installed watch, if any.
void WatchRead(const std::string& hostPath, std::size_t bytes);
void WatchListed(const std::string& hostDirectory);

}  // namespace vosket
