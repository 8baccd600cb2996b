/*
 * Reads and writes the two fields of a short message directly in its raw bytes, so the record can
 * go to and from the file unchanged.
 */
#include "shortmsg/short_message_record.h"

#include "bbsdata/record_bytes.h"

namespace vosket {

namespace {

constexpr StringField kMessageText{0, ShortMessageRecord::kMessageCapacity};
// The text takes a length byte and 160 characters, bytes 0 to 160; the recipient fills 161 and
// 162, the end of the 163 bytes.
constexpr BytesField kRecipient{161, 2};

static_assert(FieldsFit(ShortMessageRecord::kSize, kMessageText, kRecipient));

}  // namespace

std::string ShortMessageRecord::MessageText() const {
  return ReadShortString(Raw, kMessageText.Offset, kMessageText.Capacity);
}

std::int16_t ShortMessageRecord::Recipient() const {
  return static_cast<std::int16_t>(ReadU16(Raw, kRecipient.Offset));
}

void ShortMessageRecord::SetMessageText(std::string_view value) {
  WriteShortString(Raw, kMessageText.Offset, kMessageText.Capacity, value);
}

void ShortMessageRecord::SetRecipient(std::int16_t value) {
  WriteU16(Raw, kRecipient.Offset, static_cast<std::uint16_t>(value));
}

}  // namespace vosket
