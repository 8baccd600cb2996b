/*
 * Maps the accessors of UserRecord onto fixed positions in its raw byte array. A table of
 * constants gives each field's place and size; getters pass the offsets to the readers of
 * record_bytes and setters to the writers, so no decoded copy is held and a stored value shows up
 * in the next read. Strings go through three small helpers, while numbers and flags call the byte
 * functions directly. The table is checked against the record size at compile time.
 */
#include "bbsdata/user_record.h"

#include "bbsdata/record_bytes.h"

namespace vosket {

namespace {

// A string field takes one byte more than its capacity: the name starts at 0, holds 36 and ends at
// 37, where the real name begins. Bytes between fields, such as 74 to 94, belong to no accessor
// here and stay as read.
constexpr StringField kName{0, 36};
constexpr StringField kRealName{37, 36};
constexpr StringField kPhone{95, 12};
constexpr StringField kBirthDate{108, 8};
constexpr StringField kLastOnDate{126, 8};
constexpr StringField kAddress{135, 30};
constexpr StringField kCallingFrom{166, 30};
constexpr StringField kZipCode{197, 10};

// The widths serve only the check below. How many bytes are touched is fixed by the function an
// accessor calls, four for ReadI32 and two for ReadU16, so a width must be kept in step with it.
constexpr BytesField kStatusFlags{370, 3};
// An element number must stay below eight times its set's width, here 24, and below 16 for the
// account flags; FieldsFit sees the set's end but not the element.
constexpr unsigned kShortMessageWaitingElement = 18;
constexpr BytesField kAccountFlags{373, 2};
constexpr unsigned kDeletedElement = 1;
constexpr BytesField kSex{404, 1};
constexpr BytesField kUploadK{409, 4};
constexpr BytesField kDownloadK{413, 4};
constexpr BytesField kUploads{423, 2};
constexpr BytesField kDownloads{425, 2};
constexpr BytesField kCalls{427, 2};
constexpr BytesField kPosts{429, 2};
constexpr BytesField kSecurityLevel{451, 1};

// A new field has to be added to this list by hand to be checked. The check covers where each
// field ends, not whether two fields overlap.
static_assert(FieldsFit(UserRecord::kSize, kName, kRealName, kPhone, kBirthDate, kLastOnDate,
                        kAddress, kCallingFrom, kZipCode, kStatusFlags, kAccountFlags, kSex,
                        kUploadK, kDownloadK, kUploads, kDownloads, kCalls, kPosts,
                        kSecurityLevel));

std::string Get(const UserRecord& record, StringField field) {
  return ReadShortString(record.Raw, field.Offset, field.Capacity);
}

// The view points into the record passed in, so it must not be taken from a temporary that ends
// before the view is used.
std::string_view View(const UserRecord& record, StringField field) {
  return ReadShortStringView(record.Raw, field.Offset, field.Capacity);
}

// A value longer than the field is cut without any report to the caller; a shorter one leaves the
// old characters behind it in place.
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
// A view taken before a setter call keeps its old length while the characters under it change, so
// take a new one after setting the field.
std::string_view UserRecord::NameView() const { return View(*this, kName); }
std::string_view UserRecord::RealNameView() const { return View(*this, kRealName); }
std::string_view UserRecord::PhoneView() const { return View(*this, kPhone); }
std::string_view UserRecord::LastOnDateView() const { return View(*this, kLastOnDate); }
std::string_view UserRecord::AddressView() const { return View(*this, kAddress); }
std::string_view UserRecord::CallingFromView() const { return View(*this, kCallingFrom); }
std::string_view UserRecord::ZipCodeView() const { return View(*this, kZipCode); }

bool UserRecord::ShortMessageWaiting() const {
  return ReadSetElement(Raw, kStatusFlags.Offset, kShortMessageWaitingElement);
}

bool UserRecord::Deleted() const {
  return ReadSetElement(Raw, kAccountFlags.Offset, kDeletedElement);
}

char UserRecord::Sex() const { return static_cast<char>(ReadU8(Raw, kSex.Offset)); }
// The stored bits are read as signed: FF FF FF FF gives -1.
std::int32_t UserRecord::UploadK() const { return ReadI32(Raw, kUploadK.Offset); }
std::int32_t UserRecord::DownloadK() const { return ReadI32(Raw, kDownloadK.Offset); }
// The two-byte counters are unsigned and run from 0 to 65535; a larger number is already reduced
// when it is converted to the setter's parameter.
std::uint16_t UserRecord::Uploads() const { return ReadU16(Raw, kUploads.Offset); }
std::uint16_t UserRecord::Downloads() const { return ReadU16(Raw, kDownloads.Offset); }
std::uint16_t UserRecord::Calls() const { return ReadU16(Raw, kCalls.Offset); }
std::uint16_t UserRecord::Posts() const { return ReadU16(Raw, kPosts.Offset); }
std::uint8_t UserRecord::SecurityLevel() const { return ReadU8(Raw, kSecurityLevel.Offset); }

void UserRecord::SetName(std::string_view value) { Set(*this, kName, value); }
void UserRecord::SetRealName(std::string_view value) { Set(*this, kRealName, value); }
void UserRecord::SetPhone(std::string_view value) { Set(*this, kPhone, value); }
void UserRecord::SetBirthDate(std::string_view value) { Set(*this, kBirthDate, value); }
void UserRecord::SetLastOnDate(std::string_view value) { Set(*this, kLastOnDate, value); }
void UserRecord::SetAddress(std::string_view value) { Set(*this, kAddress, value); }
void UserRecord::SetCallingFrom(std::string_view value) { Set(*this, kCallingFrom, value); }
void UserRecord::SetZipCode(std::string_view value) { Set(*this, kZipCode, value); }

// Reads and rewrites one byte of the set, changing a single bit, so the other 23 elements keep
// their values.
void UserRecord::SetShortMessageWaiting(bool on) {
  WriteSetElement(Raw, kStatusFlags.Offset, kShortMessageWaitingElement, on);
}

void UserRecord::SetDeleted(bool on) {
  WriteSetElement(Raw, kAccountFlags.Offset, kDeletedElement, on);
}

void UserRecord::SetSex(char value) { WriteU8(Raw, kSex.Offset, static_cast<std::uint8_t>(value)); }
void UserRecord::SetUploadK(std::int32_t value) { WriteI32(Raw, kUploadK.Offset, value); }
void UserRecord::SetDownloadK(std::int32_t value) { WriteI32(Raw, kDownloadK.Offset, value); }
void UserRecord::SetUploads(std::uint16_t value) { WriteU16(Raw, kUploads.Offset, value); }
void UserRecord::SetDownloads(std::uint16_t value) { WriteU16(Raw, kDownloads.Offset, value); }
void UserRecord::SetCalls(std::uint16_t value) { WriteU16(Raw, kCalls.Offset, value); }
void UserRecord::SetPosts(std::uint16_t value) { WriteU16(Raw, kPosts.Offset, value); }
void UserRecord::SetSecurityLevel(std::uint8_t value) {
  WriteU8(Raw, kSecurityLevel.Offset, value);
}

}  // namespace vosket
