#include "bbsdata/main_config_record.h"

#include "bbsdata/record_bytes.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

// The BBS gives the bulletin directory and its name longer fields than the
// data directory; whatever length it stored, only the first 40 characters count.
constexpr std::size_t kLongestString = 255;

static_assert(FieldsFit(MainConfigRecord::kSize,
                        StringField{MainConfigRecord::kDataDirectoryOffset, kLongestString},
                        StringField{MainConfigRecord::kBulletinDirectoryOffset, kLongestString},
                        StringField{MainConfigRecord::kBbsNameOffset, kLongestString}));

std::string FirstCharacters(std::string text) {
  if (text.size() > MainConfigRecord::kUsedLength) text.resize(MainConfigRecord::kUsedLength);
  return text;
}

}  // namespace

std::string MainConfigRecord::DataDirectory() const {
  return ReadShortString(Raw, kDataDirectoryOffset, kUsedLength);
}

std::string MainConfigRecord::BulletinDirectory() const {
  return FirstCharacters(ReadShortString(Raw, kBulletinDirectoryOffset, kLongestString));
}

std::string MainConfigRecord::BbsName() const {
  return FirstCharacters(ReadShortString(Raw, kBbsNameOffset, kLongestString));
}

void MainConfigRecord::SetDataDirectory(std::string_view value) {
  WriteShortString(Raw, kDataDirectoryOffset, kUsedLength, value);
}

void MainConfigRecord::SetBulletinDirectory(std::string_view value) {
  WriteShortString(Raw, kBulletinDirectoryOffset, kUsedLength, value);
}

void MainConfigRecord::SetBbsName(std::string_view value) {
  WriteShortString(Raw, kBbsNameOffset, kUsedLength, value);
}

MainConfigRecord ReadMainConfig(std::string_view dosPath) {
  RecordFile file = RecordFile::OpenForReading(dosPath, MainConfigRecord::kSize);
  MainConfigRecord record;
  file.Read(record.Raw);
  file.Close();
  return record;
}

}  // namespace vosket
