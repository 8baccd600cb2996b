// LASTON.DAT and LASTCALL.FD: the input is a last-caller record, the mailer's
// record and, when anything is left, the caller's phone. The caller patched
// into the mailer's record changes its fields only: bytes 78 and 79 and the
// characters past each new string stay as read.

#include <algorithm>
#include <optional>
#include <string>

#include "fuzz_main.h"
#include "mailer/last_call_record.h"
#include "mailer/last_call_update.h"
#include "mailer/last_on_record.h"
#include "record_input.h"

using vosket::LastCallRecord;
using vosket::LastOnRecord;
using vosket::fuzzing::Expect;

namespace {

using RecordBytes = decltype(LastCallRecord::Raw);

/// The bytes of a string field past `length` characters are as before.
bool TailKept(const RecordBytes& before, const RecordBytes& after, std::size_t offset,
              std::size_t capacity, std::size_t length) {
  const auto first = static_cast<std::ptrdiff_t>(offset + 1 + length);
  const auto end = static_cast<std::ptrdiff_t>(offset + 1 + capacity);
  return std::equal(before.begin() + first, before.begin() + end, after.begin() + first);
}

}  // namespace

void FuzzOne(std::span<const std::uint8_t> input) {
  const LastOnRecord lastOn = vosket::fuzzing::RecordAt<LastOnRecord>(input, 0);
  const std::span<const std::uint8_t> rest =
      input.subspan(std::min(input.size(), LastOnRecord::kSize));
  LastCallRecord lastCall = vosket::fuzzing::RecordAt<LastCallRecord>(rest, 0);
  const std::span<const std::uint8_t> phoneBytes =
      rest.subspan(std::min(rest.size(), LastCallRecord::kSize));
  std::optional<std::string> phone;
  if (!phoneBytes.empty()) phone.emplace(phoneBytes.begin(), phoneBytes.end());

  Expect(lastOn.CallerName().size() <= 36 && lastOn.LogonTime().size() <= 11);
  // A signed number is a number: "-7:25p" is 7 hours before midnight.
  (void)vosket::ReadLogonTime(lastOn.LogonTime());

  const LastCallRecord before = lastCall;
  const std::int32_t callTime = lastOn.CallNumber() ^ lastOn.UserNumber();
  vosket::FillLastCall(lastCall, lastOn, phone, callTime);

  const std::string label = lastCall.CallerLabel();
  const std::string info = lastCall.CallerInfo();
  Expect(label.size() <= LastCallRecord::kCallerLabelCapacity);
  Expect(info == "Calls to System > " + std::to_string(lastOn.CallNumber()));
  Expect((lastOn.CallerName() + " #" + std::to_string(lastOn.UserNumber())).starts_with(label));
  Expect(lastCall.LastCallTime() == callTime);
  Expect(TailKept(before.Raw, lastCall.Raw, 0, LastCallRecord::kCallerLabelCapacity, label.size()));
  Expect(TailKept(before.Raw, lastCall.Raw, 31, 40, info.size()));
  Expect(lastCall.Raw[78] == before.Raw[78] && lastCall.Raw[79] == before.Raw[79]);
  if (phone) {
    const vosket::PhoneWords words = vosket::SplitPhone(*phone);
    Expect(lastCall.PhoneArea() == words.Area && lastCall.PhoneExchange() == words.Exchange &&
           lastCall.PhoneLine() == words.Line);
  } else {
    Expect(std::equal(before.Raw.begin() + 72, before.Raw.begin() + 78, lastCall.Raw.begin() + 72));
  }
}
