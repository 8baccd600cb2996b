#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vosket {

/// One short message of the BBS's SHORTMSG.DAT, 163 bytes. The BBS shows the
/// message to the recipient at the next call; records are only appended.
struct ShortMessageRecord {
  static constexpr std::size_t kSize = 163;
  /// The longest message a record holds.
  static constexpr std::size_t kMessageCapacity = 160;

  std::array<std::uint8_t, kSize> Raw{};

  [[nodiscard]] std::string MessageText() const;  // string of 160 at 0
  /// The user number, that is the record number in USERS.DAT.
  [[nodiscard]] std::int16_t Recipient() const;  // at 161

  /// Stores the message cut to 160 characters.
  void SetMessageText(std::string_view value);
  void SetRecipient(std::int16_t value);
};

}  // namespace vosket
