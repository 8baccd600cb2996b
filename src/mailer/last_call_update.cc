#include "mailer/last_call_update.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "bbsdata/record_bytes.h"
#include "bbsdata/record_list.h"
#include "bbsdata/user_record.h"
#include "mailer/date_module.h"
#include "mailer/last_call_record.h"
#include "mailer/last_on_record.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "text/decimal_number.h"
#include "text/upper_case.h"

namespace vosket {

namespace {

constexpr int kAfternoonHours = 12;
constexpr int kNoon = 12;

/// Characters `first` (counted from 1) on, at most `count` of them; empty
/// when the text is shorter.
std::string_view Characters(std::string_view text, std::size_t first,
                            std::size_t count = std::string_view::npos) {
  if (first > text.size()) return {};
  return text.substr(first - 1, count);
}

int NumberOrZero(std::string_view text) {
  return static_cast<int>(DecimalNumber(text).value_or(0));
}

/// True for the record of a user named `upperCaller` (upper-cased), in any letter case.
bool IsCaller(const UserRecord& user, std::string_view upperCaller) {
  return EqualsUpperCased(user.NameView(), upperCaller);
}

/// A number for a name, the same for names equal in any letter case: the
/// FNV-1a hash of its upper-cased bytes.
std::uint32_t NameNumber(std::string_view name) {
  std::uint32_t number = 2166136261U;
  for (const char c : name) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    number = (number ^ static_cast<unsigned char>(upper)) * 16777619U;
  }
  return number;
}

/// A phone group as the 16-bit word the mailer keeps; what does not fit is 0.
std::uint16_t PhoneWord(std::string_view group) {
  const std::int64_t value = DecimalNumber(group).value_or(0);
  if (value < 0 || value > std::numeric_limits<std::uint16_t>::max()) return 0;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

ClockTime ReadLogonTime(std::string_view logonTime) {
  const std::string_view tail = Characters(logonTime, 7);
  ClockTime time;
  time.Hour = NumberOrZero(std::string(Characters(logonTime, 1, 2)) + std::string(tail));
  time.Minute = NumberOrZero(std::string(Characters(logonTime, 4, 2)) + std::string(tail));
  const std::string_view suffix = Characters(logonTime, 6);
  if (suffix == "p" && time.Hour != kNoon) time.Hour += kAfternoonHours;
  if (suffix == "a" && time.Hour == kNoon) time.Hour = 0;
  return time;
}

PhoneWords SplitPhone(std::string_view phone) {
  return {PhoneWord(Characters(phone, 1, 3)), PhoneWord(Characters(phone, 5, 3)),
          PhoneWord(Characters(phone, 9, 4))};
}

std::optional<std::string> CallerPhone(RecordFile& users, std::string_view callerName) {
  const std::string wanted = UpperCase(callerName);
  // The last user of that name counts: each part's last, of the last part with one.
  const std::vector<std::optional<std::string>> phones =
      ScanRecordsInParts<std::optional<std::string>, UserRecord>(
          users, 0,
          [&wanted](std::optional<std::string>& phone, std::size_t, const UserRecord& user) {
            if (IsCaller(user, wanted)) phone = user.Phone();
          });
  const auto last =
      std::find_if(phones.rbegin(), phones.rend(),
                   [](const std::optional<std::string>& phone) { return phone.has_value(); });
  return last == phones.rend() ? std::nullopt : *last;
}

void CallerScan::StartParts(std::size_t /*parts*/, std::size_t first, std::size_t end) {
  first_ = first;
  names_.assign(end - first, 0);
}

void CallerScan::Take(std::size_t /*part*/, std::size_t number, const UserRecord& user) {
  names_[number - first_] = NameNumber(user.NameView());
}

std::optional<std::string> CallerScan::LastPhoneOf(const RecordFile& users,
                                                   std::string_view upperCaller) const {
  const std::uint32_t wanted = NameNumber(upperCaller);
  UserRecord record;
  for (std::size_t at = names_.size(); at-- > 0;) {
    if (names_[at] != wanted) continue;
    // Names of the same number may differ, and the BBS may have changed the
    // record since: the record as it is now decides.
    users.ReadAt(first_ + at, record.Raw);
    if (IsCaller(record, upperCaller)) return record.Phone();
  }
  return std::nullopt;
}

std::optional<std::string> CallerPhone(RecordFile& users, std::string_view callerName,
                                       const CallerScan* passed) {
  CallerScan added;
  if (!ReadUsersAdded(users, passed, added)) return CallerPhone(users, callerName);
  const std::string wanted = UpperCase(callerName);
  if (std::optional<std::string> phone = added.LastPhoneOf(users, wanted)) return phone;
  return passed->LastPhoneOf(users, wanted);
}

void FillLastCall(LastCallRecord& lastCall, const LastOnRecord& lastOn,
                  const std::optional<std::string>& phone, std::int32_t callTime) {
  std::string label = lastOn.CallerName() + " #" + std::to_string(lastOn.UserNumber());
  if (label.size() > LastCallRecord::kCallerLabelCapacity) {
    label.resize(LastCallRecord::kCallerLabelCapacity);
  }
  lastCall.SetCallerLabel(label);
  lastCall.SetCallerInfo("Calls to System > " + std::to_string(lastOn.CallNumber()));
  if (phone) {
    const PhoneWords words = SplitPhone(*phone);
    lastCall.SetPhoneArea(words.Area);
    lastCall.SetPhoneExchange(words.Exchange);
    lastCall.SetPhoneLine(words.Line);
  }
  lastCall.SetLastCallTime(callTime);
}

void UpdateLastCall(Console& screen, std::string_view dataDirectory, std::string_view lastCallPath,
                    const CallerScan* passed) {
  screen.SetColour(colour::kLightGrey);
  const std::string directory(dataDirectory);
  RecordFile lastOnFile = RecordFile::OpenForReading(directory + "LASTON.DAT", LastOnRecord::kSize);
  RecordFile users = RecordFile::OpenForReading(directory + "USERS.DAT", UserRecord::kSize);
  RecordFile lastCallFile = RecordFile::Open(lastCallPath, LastCallRecord::kSize);
  LastCallRecord lastCall;
  lastCallFile.Read(lastCall.Raw);
  LastOnRecord lastOn;
  lastOnFile.Read(lastOn.Raw);

  screen.WriteLine("Adding " + lastOn.CallerName() + " to FrontDoor LastCall Info now....");
  screen.WriteLine();

  // Today's date with the caller's time of day.
  const ClockTime time = ReadLogonTime(lastOn.LogonTime());
  const CalendarDate today = Today();
  const std::int32_t callTime =
      SecondsSince1970(today.Year, today.Month, today.Day, time.Hour, time.Minute, 0);
  FillLastCall(lastCall, lastOn, CallerPhone(users, lastOn.CallerName(), passed), callTime);

  lastCallFile.Seek(0);
  lastCallFile.Write(lastCall.Raw);
  lastCallFile.Flush();
  lastCallFile.Close();
  lastOnFile.Close();
  users.Close();
}

}  // namespace vosket
