#include "bbsdata/user_record.h"

#include "bbsdata/record_bytes.h"

namespace vosket {

namespace {

struct StringField {
  std::size_t Offset;
  std::size_t Capacity;
};

constexpr StringField kName{0, 36};
constexpr StringField kRealName{37, 36};
constexpr StringField kPhone{95, 12};
constexpr StringField kBirthDate{108, 8};
constexpr StringField kLastOnDate{126, 8};
constexpr StringField kAddress{135, 30};
constexpr StringField kCallingFrom{166, 30};
constexpr StringField kZipCode{197, 10};

constexpr std::size_t kStatusFlagsOffset = 370;
constexpr unsigned kShortMessageWaitingElement = 18;
constexpr std::size_t kAccountFlagsOffset = 373;
constexpr unsigned kDeletedElement = 1;
constexpr std::size_t kSexOffset = 404;
constexpr std::size_t kUploadKOffset = 409;
constexpr std::size_t kDownloadKOffset = 413;
constexpr std::size_t kUploadsOffset = 423;
constexpr std::size_t kDownloadsOffset = 425;
constexpr std::size_t kCallsOffset = 427;
constexpr std::size_t kPostsOffset = 429;
constexpr std::size_t kSecurityLevelOffset = 451;

std::string Get(const UserRecord& record, StringField field) {
  return ReadShortString(record.Raw, field.Offset, field.Capacity);
}

void Set(UserRecord& record, StringField field, std::string_view value) {
  WriteShortString(record.Raw, field.Offset, field.Capacity, value);
}

}  // namespace

std::string UserRecord::Name() const { return Get(*this, kName); }
std::string UserRecord::RealName() const { return Get(*this, kRealName); }
std::string UserRecord::Phone() const { return Get(*this, kPhone); }
std::string UserRecord::BirthDate() const { return Get(*this, kBirthDate); }
std::string UserRecord::LastOnDate() const { return Get(*this, kLastOnDate); }
std::string UserRecord::Address() const { return Get(*this, kAddress); }
std::string UserRecord::CallingFrom() const { return Get(*this, kCallingFrom); }
std::string UserRecord::ZipCode() const { return Get(*this, kZipCode); }

bool UserRecord::ShortMessageWaiting() const {
  return ReadSetElement(Raw, kStatusFlagsOffset, kShortMessageWaitingElement);
}

bool UserRecord::Deleted() const {
  return ReadSetElement(Raw, kAccountFlagsOffset, kDeletedElement);
}

char UserRecord::Sex() const { return static_cast<char>(ReadU8(Raw, kSexOffset)); }
std::int32_t UserRecord::UploadK() const { return ReadI32(Raw, kUploadKOffset); }
std::int32_t UserRecord::DownloadK() const { return ReadI32(Raw, kDownloadKOffset); }
std::uint16_t UserRecord::Uploads() const { return ReadU16(Raw, kUploadsOffset); }
std::uint16_t UserRecord::Downloads() const { return ReadU16(Raw, kDownloadsOffset); }
std::uint16_t UserRecord::Calls() const { return ReadU16(Raw, kCallsOffset); }
std::uint16_t UserRecord::Posts() const { return ReadU16(Raw, kPostsOffset); }
std::uint8_t UserRecord::SecurityLevel() const { return ReadU8(Raw, kSecurityLevelOffset); }

void UserRecord::SetName(std::string_view value) { Set(*this, kName, value); }
void UserRecord::SetRealName(std::string_view value) { Set(*this, kRealName, value); }
void UserRecord::SetPhone(std::string_view value) { Set(*this, kPhone, value); }
void UserRecord::SetBirthDate(std::string_view value) { Set(*this, kBirthDate, value); }
void UserRecord::SetLastOnDate(std::string_view value) { Set(*this, kLastOnDate, value); }
void UserRecord::SetAddress(std::string_view value) { Set(*this, kAddress, value); }
void UserRecord::SetCallingFrom(std::string_view value) { Set(*this, kCallingFrom, value); }
void UserRecord::SetZipCode(std::string_view value) { Set(*this, kZipCode, value); }

void UserRecord::SetShortMessageWaiting(bool on) {
  WriteSetElement(Raw, kStatusFlagsOffset, kShortMessageWaitingElement, on);
}

void UserRecord::SetDeleted(bool on) {
  WriteSetElement(Raw, kAccountFlagsOffset, kDeletedElement, on);
}

void UserRecord::SetSex(char value) { WriteU8(Raw, kSexOffset, static_cast<std::uint8_t>(value)); }
void UserRecord::SetUploadK(std::int32_t value) { WriteI32(Raw, kUploadKOffset, value); }
void UserRecord::SetDownloadK(std::int32_t value) { WriteI32(Raw, kDownloadKOffset, value); }
void UserRecord::SetUploads(std::uint16_t value) { WriteU16(Raw, kUploadsOffset, value); }
void UserRecord::SetDownloads(std::uint16_t value) { WriteU16(Raw, kDownloadsOffset, value); }
void UserRecord::SetCalls(std::uint16_t value) { WriteU16(Raw, kCallsOffset, value); }
void UserRecord::SetPosts(std::uint16_t value) { WriteU16(Raw, kPostsOffset, value); }
void UserRecord::SetSecurityLevel(std::uint8_t value) { WriteU8(Raw, kSecurityLevelOffset, value); }

}  // namespace vosket
