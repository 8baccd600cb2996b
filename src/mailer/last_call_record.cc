#include "mailer/last_call_record.h"

#include "bbsdata/record_bytes.h"

namespace vosket {

namespace {

constexpr StringField kCallerLabel{0, LastCallRecord::kCallerLabelCapacity};
constexpr StringField kCallerInfo{31, 40};
constexpr BytesField kPhoneArea{72, 2};
constexpr BytesField kPhoneExchange{74, 2};
constexpr BytesField kPhoneLine{76, 2};
// Bytes 78 and 79 are the mailer's.
constexpr BytesField kLastCallTime{80, 4};

static_assert(FieldsFit(LastCallRecord::kSize, kCallerLabel, kCallerInfo, kPhoneArea,
                        kPhoneExchange, kPhoneLine, kLastCallTime));

}  // namespace

std::string LastCallRecord::CallerLabel() const {
  return ReadShortString(Raw, kCallerLabel.Offset, kCallerLabel.Capacity);
}

std::string LastCallRecord::CallerInfo() const {
  return ReadShortString(Raw, kCallerInfo.Offset, kCallerInfo.Capacity);
}

std::uint16_t LastCallRecord::PhoneArea() const { return ReadU16(Raw, kPhoneArea.Offset); }
std::uint16_t LastCallRecord::PhoneExchange() const { return ReadU16(Raw, kPhoneExchange.Offset); }
std::uint16_t LastCallRecord::PhoneLine() const { return ReadU16(Raw, kPhoneLine.Offset); }
std::int32_t LastCallRecord::LastCallTime() const { return ReadI32(Raw, kLastCallTime.Offset); }

void LastCallRecord::SetCallerLabel(std::string_view value) {
  WriteShortString(Raw, kCallerLabel.Offset, kCallerLabel.Capacity, value);
}

void LastCallRecord::SetCallerInfo(std::string_view value) {
  WriteShortString(Raw, kCallerInfo.Offset, kCallerInfo.Capacity, value);
}

void LastCallRecord::SetPhoneArea(std::uint16_t value) { WriteU16(Raw, kPhoneArea.Offset, value); }

void LastCallRecord::SetPhoneExchange(std::uint16_t value) {
  WriteU16(Raw, kPhoneExchange.Offset, value);
}

void LastCallRecord::SetPhoneLine(std::uint16_t value) { WriteU16(Raw, kPhoneLine.Offset, value); }

void LastCallRecord::SetLastCallTime(std::int32_t value) {
  WriteI32(Raw, kLastCallTime.Offset, value);
}

}  // namespace vosket
