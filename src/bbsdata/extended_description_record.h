#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

}  // namespace vosket
