#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/files.h"

namespace vosket {

/// One bulletin being written: CP437 text whose lines end CR LF. The writers
/// fill it in memory; SaveBulletin puts it on the disk in one safe step.
class BulletinFile {
 public:
  BulletinFile() = default;
  explicit BulletinFile(std::string dosPath) : dosPath_(std::move(dosPath)) {}
  /// A bulletin too large to hold whole (a list of every user): its text goes
  /// to the bulletin's temporary file in blocks of 64 KiB as it is written,
  /// and SaveBulletin puts the complete file in place, as for any other.
  static BulletinFile Streamed(std::string dosPath);

  void Write(std::string_view text) {
    bytes_ += text;
    if (streamed_ && bytes_.size() >= kStreamBlock) Flush();
  }
  void WriteLine(std::string_view text = {});
  /// The number in decimal, right-aligned in `width` characters (a minimum:
  /// a longer number is written whole; a width of zero or less adds nothing).
  void WriteNumber(std::int64_t value, int width = 0);
  /// An ANSI sequence: ESC followed by `sequence` ("[2J").
  void WriteAnsi(std::string_view sequence);

  /// The text written so far; of a streamed bulletin, what has not yet gone to its file.
  [[nodiscard]] const std::string& Bytes() const { return bytes_; }
  [[nodiscard]] const std::string& DosPath() const { return dosPath_; }

 private:
  friend void SaveBulletin(BulletinFile& bulletin);
  static constexpr std::size_t kStreamBlock = 65536;

  /// Moves the text written so far to the temporary file, creating it first.
  void Flush();

  std::string dosPath_;
  std::string bytes_;
  bool streamed_ = false;
  std::optional<AtomicOutputFile> file_;
};

/// The number in decimal with leading spaces up to `width` characters.
std::string RightAligned(std::int64_t value, int width);

/// Writes the bulletin to its DOS path, replacing any file of that name; a
/// failure leaves the previous file in place and stops the run (RunError).
void SaveBulletin(BulletinFile& bulletin);

}  // namespace vosket
