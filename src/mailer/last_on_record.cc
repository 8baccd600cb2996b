/*
 * Gives typed access to four fields of a caller record. Each getter decodes from Raw on every call
 * and each setter encodes straight into it, so nothing is cached.
 */
#include "mailer/last_on_record.h"

#include "bbsdata/record_bytes.h"

namespace vosket {

namespace {

constexpr BytesField kCallNumber{0, 4};
// A string field takes a length byte plus its capacity: 4 + 1 + 36 = 41, where the user number
// starts, and 80 + 1 + 11 = 92, the end of the record.
constexpr StringField kCallerName{4, 36};
constexpr BytesField kUserNumber{41, 2};
constexpr StringField kLogonTime{80, 11};

static_assert(FieldsFit(LastOnRecord::kSize, kCallNumber, kCallerName, kUserNumber, kLogonTime));

}  // namespace

std::int32_t LastOnRecord::CallNumber() const { return ReadI32(Raw, kCallNumber.Offset); }

std::string LastOnRecord::CallerName() const {
  return ReadShortString(Raw, kCallerName.Offset, kCallerName.Capacity);
}

std::uint16_t LastOnRecord::UserNumber() const { return ReadU16(Raw, kUserNumber.Offset); }

std::string LastOnRecord::LogonTime() const {
  return ReadShortString(Raw, kLogonTime.Offset, kLogonTime.Capacity);
}

void LastOnRecord::SetCallNumber(std::int32_t value) { WriteI32(Raw, kCallNumber.Offset, value); }

void LastOnRecord::SetCallerName(std::string_view value) {
  WriteShortString(Raw, kCallerName.Offset, kCallerName.Capacity, value);
}

void LastOnRecord::SetUserNumber(std::uint16_t value) { WriteU16(Raw, kUserNumber.Offset, value); }

void LastOnRecord::SetLogonTime(std::string_view value) {
  WriteShortString(Raw, kLogonTime.Offset, kLogonTime.Capacity, value);
}

}  // namespace vosket
