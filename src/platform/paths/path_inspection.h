#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vosket {

/// What stands at a host path.
enum class PathKind { Missing, File, Directory };

/// What the host has at the place a DOS path names, found without opening
/// anything for writing and without changing or creating any file.
struct PathInspection {
  /// The host path the DOS path resolves to; empty when it does not resolve.
  std::string HostPath;
  /// Why the DOS path does not resolve (a drive without its VOSKET_DRIVE_X,
  /// or one whose folder does not exist), naming the variable; empty when it does.
  std::string ResolveError;
  PathKind Kind = PathKind::Missing;
  /// This process can open the file (or list the directory) for reading.
  bool Readable = false;
  /// A file that is read-only as DOS sees it: the owner's write bit is clear,
  /// whoever runs (on Windows the read-only attribute). Never a folder: a run
  /// makes its files in a folder whenever the user running may write it.
  bool ReadOnly = false;
  /// This process may write the file, or create files in the directory, as
  /// its permissions and a read-only file system allow (always true on
  /// Windows, where only a try would tell).
  bool Writable = true;
  /// The file's size in bytes (0 for a directory).
  std::uint64_t Size = 0;
};

/// Resolves `dosPath` as every file operation does and looks at what is there.
PathInspection InspectPath(std::string_view dosPath);

/// The host's part of InspectPath, for a resolved host path.
PathInspection InspectHostPath(const std::string& hostPath);

}  // namespace vosket
