#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vosket {

/// One bulletin being written: CP437 text whose lines end CR LF. The writers
/// fill it in memory; SaveBulletin puts it on the disk in one safe step.
class BulletinFile {
 public:
  BulletinFile() = default;
  explicit BulletinFile(std::string dosPath) : dosPath_(std::move(dosPath)) {}

  void Write(std::string_view text) { bytes_ += text; }
  void WriteLine(std::string_view text = {});
  /// The number in decimal, right-aligned in `width` characters (a minimum:
  /// a longer number is written whole; a width of zero or less adds nothing).
  void WriteNumber(std::int64_t value, int width = 0);
  /// An ANSI sequence: ESC followed by `sequence` ("[2J").
  void WriteAnsi(std::string_view sequence);

  [[nodiscard]] const std::string& Bytes() const { return bytes_; }
  [[nodiscard]] const std::string& DosPath() const { return dosPath_; }

 private:
  std::string dosPath_;
  std::string bytes_;
};

/// The number in decimal with leading spaces up to `width` characters.
std::string RightAligned(std::int64_t value, int width);

/// Writes the bulletin to its DOS path, replacing any file of that name; a
/// failure leaves the previous file in place and stops the run (RunError).
void SaveBulletin(const BulletinFile& bulletin);

}  // namespace vosket
