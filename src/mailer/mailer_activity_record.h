#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vosket {

/// Record 0 of the mailer's record of yesterday's activity, 224 bytes; read
/// only. The counters below are all the program takes from it.
struct MailerActivityRecord {
  static constexpr std::size_t kSize = 224;

  std::array<std::uint8_t, kSize> Raw{};

  [[nodiscard]] std::uint16_t InboundMailCalls() const;   // at 196
  [[nodiscard]] std::uint16_t OutboundMailCalls() const;  // at 198
  [[nodiscard]] std::uint16_t HumanCallers() const;       // at 200
  [[nodiscard]] std::uint16_t FilesReceived() const;      // at 202
  [[nodiscard]] std::uint16_t FilesSent() const;          // at 204
  [[nodiscard]] std::uint16_t CompletedSessions() const;  // at 206
  [[nodiscard]] std::uint16_t FailedSessions() const;     // at 208
  [[nodiscard]] std::uint16_t FileRequests() const;       // at 210
  [[nodiscard]] std::int32_t BytesReceived() const;       // at 216
  [[nodiscard]] std::int32_t BytesSent() const;           // at 220

  void SetInboundMailCalls(std::uint16_t value);
  void SetOutboundMailCalls(std::uint16_t value);
  void SetHumanCallers(std::uint16_t value);
  void SetFilesReceived(std::uint16_t value);
  void SetFilesSent(std::uint16_t value);
  void SetCompletedSessions(std::uint16_t value);
  void SetFailedSessions(std::uint16_t value);
  void SetFileRequests(std::uint16_t value);
  void SetBytesReceived(std::int32_t value);
  void SetBytesSent(std::int32_t value);
};

}  // namespace vosket
