#include "bbsdata/file_entry_record.h"

#include "bbsdata/record_bytes.h"
#include "bbsdata/record_list.h"

namespace vosket {

namespace {

constexpr StringField kFileName{0, 12};
constexpr StringField kDescription{FileEntryRecord::kDescriptionOffset,
                                   FileEntryRecord::kDescriptionLength};
constexpr BytesField kDownloadCount{76, 2};
constexpr BytesField kSizeK{78, 1};
constexpr BytesField kExtendedIndex{131, 4};
constexpr BytesField kStatus{FileEntryRecord::kStatusOffset, 1};
constexpr unsigned kOfflineElement = 1;

static_assert(FieldsFit(FileEntryRecord::kSize, kFileName, kDescription, kDownloadCount, kSizeK,
                        kExtendedIndex, kStatus));

}  // namespace

std::string FileEntryRecord::FileName() const { return std::string(FileEntryName(Raw)); }
std::string FileEntryRecord::Description() const { return std::string(FileEntryDescription(Raw)); }
std::uint16_t FileEntryRecord::DownloadCount() const { return FileEntryDownloadCount(Raw); }
std::uint8_t FileEntryRecord::SizeK() const { return FileEntrySizeK(Raw); }
std::int32_t FileEntryRecord::ExtendedIndex() const { return FileEntryExtendedIndex(Raw); }
bool FileEntryRecord::Offline() const { return FileEntryOffline(Raw); }

void FileEntryRecord::SetFileName(std::string_view value) {
  WriteShortString(Raw, kFileName.Offset, kFileName.Capacity, value);
}

void FileEntryRecord::SetDescription(std::string_view value) {
  WriteShortString(Raw, kDescription.Offset, kDescription.Capacity, value);
}

void FileEntryRecord::SetDownloadCount(std::uint16_t value) {
  WriteU16(Raw, kDownloadCount.Offset, value);
}

void FileEntryRecord::SetSizeK(std::uint8_t value) { WriteU8(Raw, kSizeK.Offset, value); }

void FileEntryRecord::SetExtendedIndex(std::int32_t value) {
  WriteI32(Raw, kExtendedIndex.Offset, value);
}

void FileEntryRecord::SetOffline(bool on) { SetFileEntryOffline(Raw, on); }

std::string_view FileEntryName(std::span<const std::uint8_t> raw) {
  return ReadShortStringView(raw, kFileName.Offset, kFileName.Capacity);
}

std::string_view FileEntryDescription(std::span<const std::uint8_t> raw) {
  return ReadShortStringView(raw, kDescription.Offset, kDescription.Capacity);
}

std::uint16_t FileEntryDownloadCount(std::span<const std::uint8_t> raw) {
  return ReadU16(raw, kDownloadCount.Offset);
}

std::uint8_t FileEntrySizeK(std::span<const std::uint8_t> raw) {
  return ReadU8(raw, kSizeK.Offset);
}

std::int32_t FileEntryExtendedIndex(std::span<const std::uint8_t> raw) {
  return ReadI32(raw, kExtendedIndex.Offset);
}

bool FileEntryOffline(std::span<const std::uint8_t> raw) {
  return ReadSetElement(raw, kStatus.Offset, kOfflineElement);
}

void SetFileEntryOffline(std::span<std::uint8_t> raw, bool on) {
  WriteSetElement(raw, kStatus.Offset, kOfflineElement, on);
}

bool StatusOffline(std::uint8_t status) {
  return ReadSetElement(std::span<const std::uint8_t>(&status, 1), 0, kOfflineElement);
}

std::uint8_t StatusWithOffline(std::uint8_t status, bool on) {
  WriteSetElement(std::span<std::uint8_t>(&status, 1), 0, kOfflineElement, on);
  return status;
}

std::vector<FileEntryRecord> ReadFileEntries(std::string_view dosPath) {
  return ReadRecordList<FileEntryRecord>(dosPath);
}

}  // namespace vosket
