#include "bbsdata/file_area_record.h"

#include "bbsdata/record_bytes.h"
#include "bbsdata/record_list.h"

namespace vosket {

namespace {

constexpr StringField kAreaName{0, 40};
constexpr StringField kDirFileName{41, 12};
constexpr StringField kDownloadPath{54, FileAreaRecord::kDownloadPathLength};
constexpr StringField kAreaAcs{164, 20};
/// The twenty character positions of AreaAcs and the byte after the field.
constexpr BytesField kAreaAcsPositions{kAreaAcs.Offset + 1, kAreaAcs.Capacity + 1};

static_assert(FieldsFit(FileAreaRecord::kSize, kAreaName, kDirFileName, kDownloadPath, kAreaAcs,
                        kAreaAcsPositions));
static_assert(kDownloadPath.End() == kAreaAcs.Offset);

std::string Get(const FileAreaRecord& record, StringField field) {
  return ReadShortString(record.Raw, field.Offset, field.Capacity);
}

void Set(FileAreaRecord& record, StringField field, std::string_view value) {
  WriteShortString(record.Raw, field.Offset, field.Capacity, value);
}

}  // namespace

std::string FileAreaRecord::AreaName() const { return Get(*this, kAreaName); }
std::string FileAreaRecord::DirFileName() const { return Get(*this, kDirFileName); }
std::string FileAreaRecord::DownloadPath() const { return Get(*this, kDownloadPath); }
std::string FileAreaRecord::AreaAcs() const { return Get(*this, kAreaAcs); }

std::string FileAreaRecord::AreaAcsPositions() const {
  const auto first = Raw.begin() + static_cast<std::ptrdiff_t>(kAreaAcsPositions.Offset);
  return {first, first + static_cast<std::ptrdiff_t>(kAreaAcsPositions.Width)};
}

void FileAreaRecord::SetAreaName(std::string_view value) { Set(*this, kAreaName, value); }
void FileAreaRecord::SetDirFileName(std::string_view value) { Set(*this, kDirFileName, value); }
void FileAreaRecord::SetDownloadPath(std::string_view value) { Set(*this, kDownloadPath, value); }
void FileAreaRecord::SetAreaAcs(std::string_view value) { Set(*this, kAreaAcs, value); }

std::vector<FileAreaRecord> ReadFileAreas(std::string_view dosPath) {
  return ReadRecordList<FileAreaRecord>(dosPath);
}

}  // namespace vosket
