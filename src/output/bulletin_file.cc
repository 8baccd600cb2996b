#include "output/bulletin_file.h"

#include "platform/files.h"

namespace vosket {

void BulletinFile::WriteLine(std::string_view text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

void BulletinFile::WriteNumber(std::int64_t value, int width) {
  bytes_ += RightAligned(value, width);
}

void BulletinFile::WriteAnsi(std::string_view sequence) {
  bytes_ += '\x1B';
  bytes_ += sequence;
}

std::string RightAligned(std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (width > 0 && digits.size() < static_cast<std::size_t>(width)) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  }
  return digits;
}

void SaveBulletin(const BulletinFile& bulletin) {
  ReplaceFile(bulletin.DosPath(), bulletin.Bytes());
}

}  // namespace vosket
