#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vosket {

/// One record of the BBS's LASTON.DAT, 92 bytes; record 0 is the last caller.
/// Only the fields below are read; every other byte is the BBS's.
struct LastOnRecord {
  static constexpr std::size_t kSize = 92;

  std::array<std::uint8_t, kSize> Raw{};

  /// The BBS's call counter for this call.
  [[nodiscard]] std::int32_t CallNumber() const;  // at 0
  /// As the caller's UserRecord Name.
  [[nodiscard]] std::string CallerName() const;    // string of 36 at 4
  [[nodiscard]] std::uint16_t UserNumber() const;  // at 41
  /// 12-hour time of the call as the BBS writes it: "07:25p".
  [[nodiscard]] std::string LogonTime() const;  // string of 11 at 80

  void SetCallNumber(std::int32_t value);
  void SetCallerName(std::string_view value);
  void SetUserNumber(std::uint16_t value);
  void SetLogonTime(std::string_view value);
};

}  // namespace vosket
