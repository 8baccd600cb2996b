/*
 * Maps ten activity counters onto fixed offsets of a 224-byte record. The getters decode from Raw
 * on each call and the setters write back into it, so a value set is seen by the next get. Field
 * positions are given once, in the constants below, which both directions share.
 */
#include "mailer/mailer_activity_record.h"

#include "bbsdata/record_bytes.h"

namespace vosket {

namespace {

// Bytes 0-195 and 212-215 are the mailer's.
constexpr BytesField kInboundMailCalls{196, 2};
// The two-byte counters follow each other without a gap: eight of them from 196 end at 212.
constexpr BytesField kOutboundMailCalls{198, 2};
constexpr BytesField kHumanCallers{200, 2};
constexpr BytesField kFilesReceived{202, 2};
constexpr BytesField kFilesSent{204, 2};
constexpr BytesField kCompletedSessions{206, 2};
constexpr BytesField kFailedSessions{208, 2};
constexpr BytesField kFileRequests{210, 2};
// The four-byte counters start after the mailer's bytes 212-215, and the second ends at 220 + 4 =
// 224, the record's size.
constexpr BytesField kBytesReceived{216, 4};
constexpr BytesField kBytesSent{220, 4};

// A new field belongs in this list too, or its bounds go unchecked.
static_assert(FieldsFit(MailerActivityRecord::kSize, kInboundMailCalls, kOutboundMailCalls,
                        kHumanCallers, kFilesReceived, kFilesSent, kCompletedSessions,
                        kFailedSessions, kFileRequests, kBytesReceived, kBytesSent));

}  // namespace

// The two-byte counters are unsigned, so the largest value one can hold is 65535.
std::uint16_t MailerActivityRecord::InboundMailCalls() const {
  return ReadU16(Raw, kInboundMailCalls.Offset);
}
std::uint16_t MailerActivityRecord::OutboundMailCalls() const {
  return ReadU16(Raw, kOutboundMailCalls.Offset);
}
std::uint16_t MailerActivityRecord::HumanCallers() const {
  return ReadU16(Raw, kHumanCallers.Offset);
}
std::uint16_t MailerActivityRecord::FilesReceived() const {
  return ReadU16(Raw, kFilesReceived.Offset);
}
std::uint16_t MailerActivityRecord::FilesSent() const { return ReadU16(Raw, kFilesSent.Offset); }
std::uint16_t MailerActivityRecord::CompletedSessions() const {
  return ReadU16(Raw, kCompletedSessions.Offset);
}
std::uint16_t MailerActivityRecord::FailedSessions() const {
  return ReadU16(Raw, kFailedSessions.Offset);
}
std::uint16_t MailerActivityRecord::FileRequests() const {
  return ReadU16(Raw, kFileRequests.Offset);
}
// The byte totals are signed: stored bytes FE FF FF FF read as -2, and a total above 2,147,483,647
// cannot be represented.
std::int32_t MailerActivityRecord::BytesReceived() const {
  return ReadI32(Raw, kBytesReceived.Offset);
}
std::int32_t MailerActivityRecord::BytesSent() const { return ReadI32(Raw, kBytesSent.Offset); }

void MailerActivityRecord::SetInboundMailCalls(std::uint16_t value) {
  WriteU16(Raw, kInboundMailCalls.Offset, value);
}
void MailerActivityRecord::SetOutboundMailCalls(std::uint16_t value) {
  WriteU16(Raw, kOutboundMailCalls.Offset, value);
}
void MailerActivityRecord::SetHumanCallers(std::uint16_t value) {
  WriteU16(Raw, kHumanCallers.Offset, value);
}
void MailerActivityRecord::SetFilesReceived(std::uint16_t value) {
  WriteU16(Raw, kFilesReceived.Offset, value);
}
void MailerActivityRecord::SetFilesSent(std::uint16_t value) {
  WriteU16(Raw, kFilesSent.Offset, value);
}
void MailerActivityRecord::SetCompletedSessions(std::uint16_t value) {
  WriteU16(Raw, kCompletedSessions.Offset, value);
}
void MailerActivityRecord::SetFailedSessions(std::uint16_t value) {
  WriteU16(Raw, kFailedSessions.Offset, value);
}
void MailerActivityRecord::SetFileRequests(std::uint16_t value) {
  WriteU16(Raw, kFileRequests.Offset, value);
}
void MailerActivityRecord::SetBytesReceived(std::int32_t value) {
  WriteI32(Raw, kBytesReceived.Offset, value);
}
void MailerActivityRecord::SetBytesSent(std::int32_t value) {
  WriteI32(Raw, kBytesSent.Offset, value);
}

}  // namespace vosket
