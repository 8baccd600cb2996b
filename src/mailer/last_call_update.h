#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "words/user_loader.h"

namespace vosket {

class Console;
struct LastCallRecord;
struct LastOnRecord;
class RecordFile;

/// A time of day as the last-call record takes it.
struct ClockTime {
  int Hour = 0;
  int Minute = 0;
};

/// LogonTime read by character positions, as the BBS writes it ("07:25p"):
/// the hour from characters 1-2 and the minute from characters 4-5, each
/// followed by the characters from the seventh on; a part that is not a
/// number is 0. A suffix (characters 6 on) of exactly "p" is afternoon, and
/// the 12 o'clock hour is read as a person reads it: 12:05p is 12:05 and
/// 12:05a is 00:05.
ClockTime ReadLogonTime(std::string_view logonTime);

/// The three groups of a phone number NNN-NNN-NNNN.
struct PhoneWords {
  std::uint16_t Area = 0;
  std::uint16_t Exchange = 0;
  std::uint16_t Line = 0;
};
/// Characters 1-3, 5-7 and 9-12 as numbers; a group that is not one is 0.
PhoneWords SplitPhone(std::string_view phone);

/// The Phone of the last record of USERS.DAT, read from record 0 to the end
/// (deleted users too), whose Name equals `callerName` in any letter case;
/// none when no record has that name.
std::optional<std::string> CallerPhone(RecordFile& users, std::string_view callerName);

/// FD's look-up, made before the caller is known: a number for each record's
/// upper-cased Name, from record 0 on (deleted users too), by which the
/// caller's records are found and then read again.
class CallerScan final : public UserScan {
 public:
  /// The Phone of the last of the scan's records that holds the caller
  /// (`upperCaller`, upper-cased) now, read from `users` as they are now;
  /// none when no record of the scan's does.
  [[nodiscard]] std::optional<std::string> LastPhoneOf(const RecordFile& users,
                                                       std::string_view upperCaller) const;

  [[nodiscard]] std::size_t FirstRecord() const override { return 0; }
  void StartParts(std::size_t parts, std::size_t first, std::size_t end) override;
  void Take(std::size_t part, std::size_t number, const UserRecord& user) override;
  void JoinParts() override {}

 private:
  std::size_t first_ = 0;
  /// By record from first_ on.
  std::vector<std::uint32_t> names_;
};

/// CallerPhone, from the records `passed` holds, as the run's pass read them,
/// and those added since, the last first; where the pass has none, of the
/// whole file.
std::optional<std::string> CallerPhone(RecordFile& users, std::string_view callerName,
                                       const CallerScan* passed);

/// Patches the caller into the record: label, call counter, the time of the
/// call and, when the caller's phone is known, the phone words (otherwise
/// they keep what the file held).
void FillLastCall(LastCallRecord& lastCall, const LastOnRecord& lastOn,
                  const std::optional<std::string>& phone, std::int32_t callTime);

/// FD:{path}: puts the BBS's last caller (record 0 of DataDirectory +
/// LASTON.DAT) into record 0 of the mailer's LASTCALL.FD at `lastCallPath`,
/// written back in place. A LASTCALL.FD or LASTON.DAT without a whole first
/// record stops the run with nothing written. The caller's phone comes from
/// `passed`, the run's pass over USERS.DAT, where it has one.
void UpdateLastCall(Console& screen, std::string_view dataDirectory, std::string_view lastCallPath,
                    const CallerScan* passed = nullptr);

}  // namespace vosket
