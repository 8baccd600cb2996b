#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vosket {

/// KORVANTA.DAT, the BBS's main configuration: one record of 9471 bytes.
/// Only the three fields below are read; every other byte is the BBS's.
struct MainConfigRecord {
  static constexpr std::size_t kSize = 9471;
  static constexpr std::size_t kDataDirectoryOffset = 0;
  static constexpr std::size_t kBulletinDirectoryOffset = 41;
  static constexpr std::size_t kBbsNameOffset = 0x171;
  /// The program uses at most this many characters of each field.
  static constexpr std::size_t kUsedLength = 40;

  std::array<std::uint8_t, kSize> Raw{};

  /// The BBS stores its data directory with the trailing backslash (first 40 characters).
  [[nodiscard]] std::string DataDirectory() const;
  /// Where bulletins and lists go, with its trailing backslash (first 40 characters).
  [[nodiscard]] std::string BulletinDirectory() const;
  /// The BBS's name for the graph titles (first 40 characters).
  [[nodiscard]] std::string BbsName() const;

  void SetDataDirectory(std::string_view value);
  void SetBulletinDirectory(std::string_view value);
  void SetBbsName(std::string_view value);
};

/// Reads record 0 of KORVANTA.DAT (opened shared); a missing file or one
/// shorter than a record is a RunError.
MainConfigRecord ReadMainConfig(std::string_view dosPath = "KORVANTA.DAT");

}  // namespace vosket
