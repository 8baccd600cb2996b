#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vosket {

/// One user of USERS.DAT (record n is user number n), 1567 bytes. The fields
/// are decoded from the raw bytes on demand and patched into them when set,
/// so every byte the program does not own is kept as read.
struct UserRecord {
  static constexpr std::size_t kSize = 1567;

  std::array<std::uint8_t, kSize> Raw{};

  [[nodiscard]] std::string Name() const;         // string of 36 at 0
  [[nodiscard]] std::string RealName() const;     // string of 36 at 37
  [[nodiscard]] std::string Phone() const;        // string of 12 at 95, NNN-NNN-NNNN
  [[nodiscard]] std::string BirthDate() const;    // string of 8 at 108, MM/DD/YY
  [[nodiscard]] std::string LastOnDate() const;   // string of 8 at 126
  [[nodiscard]] std::string Address() const;      // string of 30 at 135
  [[nodiscard]] std::string CallingFrom() const;  // string of 30 at 166
  [[nodiscard]] std::string ZipCode() const;      // string of 10 at 197
  // The same strings as views of Raw, valid while the record is: the user
  // table copies them without making a string of each.
  [[nodiscard]] std::string_view NameView() const;
  [[nodiscard]] std::string_view RealNameView() const;
  [[nodiscard]] std::string_view PhoneView() const;
  [[nodiscard]] std::string_view LastOnDateView() const;
  [[nodiscard]] std::string_view AddressView() const;
  [[nodiscard]] std::string_view CallingFromView() const;
  [[nodiscard]] std::string_view ZipCodeView() const;
  /// Element 18 of the status set at 370 (byte 372, mask 0x04).
  [[nodiscard]] bool ShortMessageWaiting() const;
  /// Element 1 of the account set at 373 (mask 0x02): not a current user.
  [[nodiscard]] bool Deleted() const;
  /// 'M' male, 'F' female; anything else is neither.
  [[nodiscard]] char Sex() const;                    // at 404
  [[nodiscard]] std::int32_t UploadK() const;        // at 409
  [[nodiscard]] std::int32_t DownloadK() const;      // at 413
  [[nodiscard]] std::uint16_t Uploads() const;       // at 423
  [[nodiscard]] std::uint16_t Downloads() const;     // at 425
  [[nodiscard]] std::uint16_t Calls() const;         // at 427
  [[nodiscard]] std::uint16_t Posts() const;         // at 429
  [[nodiscard]] std::uint8_t SecurityLevel() const;  // at 451

  void SetName(std::string_view value);
  void SetRealName(std::string_view value);
  void SetPhone(std::string_view value);
  void SetBirthDate(std::string_view value);
  void SetLastOnDate(std::string_view value);
  void SetAddress(std::string_view value);
  void SetCallingFrom(std::string_view value);
  void SetZipCode(std::string_view value);
  void SetShortMessageWaiting(bool on);
  void SetDeleted(bool on);
  void SetSex(char value);
  void SetUploadK(std::int32_t value);
  void SetDownloadK(std::int32_t value);
  void SetUploads(std::uint16_t value);
  void SetDownloads(std::uint16_t value);
  void SetCalls(std::uint16_t value);
  void SetPosts(std::uint16_t value);
  void SetSecurityLevel(std::uint8_t value);
};

}  // namespace vosket
