#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vosket {

/// One file area of FBASES.DAT, 237 bytes. Only the four fields below are
/// read; every other byte is the BBS's and is kept as read.
struct FileAreaRecord {
  static constexpr std::size_t kSize = 237;
  /// DownloadPath is read only through its length byte: this many
  /// characters fit before AreaAcs.
  static constexpr std::size_t kDownloadPathLength = 109;

  std::array<std::uint8_t, kSize> Raw{};

  /// The name as the BBS shows it, pipe and caret colour codes included.
  [[nodiscard]] std::string AreaName() const;  // string of 40 at 0
  /// The base name of the area's list file, without ".DIR".
  [[nodiscard]] std::string DirFileName() const;  // string of 12 at 41
  /// The directory of the area's files, stored with its trailing backslash.
  [[nodiscard]] std::string DownloadPath() const;  // at 54, at most 109 characters
  [[nodiscard]] std::string AreaAcs() const;       // string of 20 at 164
  /// Positions 1 to 20 of AreaAcs as stored, whatever its length byte says,
  /// and the record byte after them: the conference scan reads all 21.
  [[nodiscard]] std::string AreaAcsPositions() const;

  void SetAreaName(std::string_view value);
  void SetDirFileName(std::string_view value);
  void SetDownloadPath(std::string_view value);
  void SetAreaAcs(std::string_view value);
};

/// The areas of FBASES.DAT in file order. A missing file is RunError 2, a
/// partial record at its end RunError 100.
std::vector<FileAreaRecord> ReadFileAreas(std::string_view dosPath);

}  // namespace vosket
