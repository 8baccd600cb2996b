#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vosket {

/// Record 0 of the mailer's LASTCALL.FD, 84 bytes, which the mailer shows on
/// its idle screen. It is read, patched and written back in place: bytes 78
/// and 79 and the string positions past each new length stay as read.
struct LastCallRecord {
  static constexpr std::size_t kSize = 84;
  static constexpr std::size_t kCallerLabelCapacity = 30;

  std::array<std::uint8_t, kSize> Raw{};

  /// CallerName + " #" + UserNumber, cut to 30.
  [[nodiscard]] std::string CallerLabel() const;  // string of 30 at 0
  /// "Calls to System > " + CallNumber.
  [[nodiscard]] std::string CallerInfo() const;       // string of 40 at 31
  [[nodiscard]] std::uint16_t PhoneArea() const;      // at 72
  [[nodiscard]] std::uint16_t PhoneExchange() const;  // at 74
  [[nodiscard]] std::uint16_t PhoneLine() const;      // at 76
  /// Seconds since 1970-01-01 00:00, corrected by the TZ offset.
  [[nodiscard]] std::int32_t LastCallTime() const;  // at 80

  void SetCallerLabel(std::string_view value);
  void SetCallerInfo(std::string_view value);
  void SetPhoneArea(std::uint16_t value);
  void SetPhoneExchange(std::uint16_t value);
  void SetPhoneLine(std::uint16_t value);
  void SetLastCallTime(std::int32_t value);
};

}  // namespace vosket
