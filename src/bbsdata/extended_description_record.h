#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vosket {

/// One record of EXTENDED.DAT, 204 bytes: the four extra description lines
/// of a file, addressed by the entry's ExtendedIndex.
struct ExtendedDescriptionRecord {
  static constexpr std::size_t kSize = 204;
  static constexpr std::size_t kLineCount = 4;

  std::array<std::uint8_t, kSize> Raw{};

  /// Line 0 to 3, each a string of 50; an empty line is absent.
  [[nodiscard]] std::string Line(std::size_t line) const;
  void SetLine(std::size_t line, std::string_view value);
};

/// Line `line` of a record's bytes where they lie among EXTENDED.DAT's, as
/// Line gives it, a view valid while they are. `raw` is kSize bytes.
[[nodiscard]] std::string_view ExtendedDescriptionLine(std::span<const std::uint8_t> raw,
                                                       std::size_t line);

}  // namespace vosket
