#include "output/bulletin_file.h"

#include "platform/files/files.h"

namespace vosket {

BulletinFile BulletinFile::Streamed(std::string dosPath) {
  BulletinFile bulletin(std::move(dosPath));
  bulletin.streamed_ = true;
  bulletin.bytes_.reserve(kStreamBlock + 4096);
  return bulletin;
}

void BulletinFile::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void BulletinFile::WriteNumber(std::int64_t value, int width) { Write(RightAligned(value, width)); }

void BulletinFile::WriteAnsi(std::string_view sequence) {
  Write("\x1B");
  Write(sequence);
}

void BulletinFile::Flush() {
  if (!file_) file_.emplace(AtomicOutputFile::Create(dosPath_));
  file_->Write(bytes_);
  bytes_.clear();
}

std::string RightAligned(std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (width > 0 && digits.size() < static_cast<std::size_t>(width)) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  }
  return digits;
}

void SaveBulletin(BulletinFile& bulletin) {
  if (!bulletin.streamed_) {
    ReplaceFile(bulletin.DosPath(), bulletin.Bytes());
    return;
  }
  bulletin.Flush();
  bulletin.file_->Commit();
  bulletin.file_.reset();
}

}  // namespace vosket
