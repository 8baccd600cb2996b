#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vosket {

/// One file of an area's list file (the .DIR), 146 bytes. Only the fields
/// below are read or changed; every other byte is the BBS's and is kept as read.
struct FileEntryRecord {
  static constexpr std::size_t kSize = 146;
  static constexpr std::size_t kDescriptionLength = 60;
  /// Where the two fields that the file-base words write in place lie.
  static constexpr std::size_t kDescriptionOffset = 13;
  static constexpr std::size_t kDescriptionFieldSize = kDescriptionLength + 1;
  static constexpr std::size_t kStatusOffset = 135;

  std::array<std::uint8_t, kSize> Raw{};

  /// The fixed 8.3 layout: the name padded to eight characters, the dot
  /// ninth, then the extension ("ABC     .ZIP").
  [[nodiscard]] std::string FileName() const;         // string of 12 at 0
  [[nodiscard]] std::string Description() const;      // string of 60 at 13
  [[nodiscard]] std::uint16_t DownloadCount() const;  // at 76
  [[nodiscard]] std::uint8_t SizeK() const;           // at 78
  /// Record number in EXTENDED.DAT; negative (the BBS writes -1) for none.
  [[nodiscard]] std::int32_t ExtendedIndex() const;  // at 131
  /// Bit 1 of the status set at 135: listed, but not in the download directory.
  [[nodiscard]] bool Offline() const;

  void SetFileName(std::string_view value);
  /// Stores at most 60 characters.
  void SetDescription(std::string_view value);
  void SetDownloadCount(std::uint16_t value);
  void SetSizeK(std::uint8_t value);
  void SetExtendedIndex(std::int32_t value);
  /// Changes bit 1 of the status set alone; the BBS's other bits stay.
  void SetOffline(bool on);
};

/// The same fields on an entry's bytes where they lie among a whole list
/// file's bytes, for a word that reads or changes a field or two of every
/// entry and passes every other byte through as read. `raw` is kSize bytes;
/// a view is valid while they are.
[[nodiscard]] std::string_view FileEntryName(std::span<const std::uint8_t> raw);
[[nodiscard]] std::string_view FileEntryDescription(std::span<const std::uint8_t> raw);
[[nodiscard]] std::uint16_t FileEntryDownloadCount(std::span<const std::uint8_t> raw);
[[nodiscard]] std::uint8_t FileEntrySizeK(std::span<const std::uint8_t> raw);
[[nodiscard]] std::int32_t FileEntryExtendedIndex(std::span<const std::uint8_t> raw);
[[nodiscard]] bool FileEntryOffline(std::span<const std::uint8_t> raw);
void SetFileEntryOffline(std::span<std::uint8_t> raw, bool on);

/// The Offline flag in an entry's status byte alone, and that byte with
/// the flag set or cleared and the BBS's other bits as they are.
[[nodiscard]] bool StatusOffline(std::uint8_t status);
[[nodiscard]] std::uint8_t StatusWithOffline(std::uint8_t status, bool on);

/// The entries of a list file in listing order. A missing file is
/// RunError 2, a partial record at its end RunError 100.
std::vector<FileEntryRecord> ReadFileEntries(std::string_view dosPath);

}  // namespace vosket
