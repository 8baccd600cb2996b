#pragma once

#include <string_view>
#include <utility>

namespace vosket {

/// The current drive and directory at one moment, to come back to. When the
/// object goes without Restore (a run stopping on an error), it goes back too.
class SavedDirectory {
 public:
  /// Remembers the current directory; one that cannot be opened is RunError 3.
  static SavedDirectory Remember();

  SavedDirectory(SavedDirectory&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  SavedDirectory& operator=(SavedDirectory&& other) = delete;
  SavedDirectory(const SavedDirectory&) = delete;
  SavedDirectory& operator=(const SavedDirectory&) = delete;
  ~SavedDirectory();

  /// Makes the remembered directory current again; RunError 3 when it is gone.
  void Restore();

 private:
  explicit SavedDirectory(int fd) : fd_(fd) {}

  int fd_ = -1;
};

/// Makes the root of drive `letter` (one letter, typed without the colon)
/// the current directory, as "CD D:\" does, which also makes it the current
/// drive. Anything but one letter names no drive, and neither does a letter
/// without its VOSKET_DRIVE_X: RunError 3, naming the variable; so is a
/// drive whose folder is missing.
void ChangeToDriveRoot(std::string_view letter);

}  // namespace vosket
