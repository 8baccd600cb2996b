#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/bulletin_file.h"

namespace vosket {

/// One line of a bulletin that has an ANSI screen (.ANS) and a plain text
/// screen (.ASC). Each piece says what each form gets, so the two files come
/// from one description of the line.
class TwinLine {
 public:
  /// Text both forms show.
  TwinLine& Put(std::string_view text);
  /// A number both forms show, right-aligned in `width` characters.
  TwinLine& Number(std::int64_t value, int width = 0);
  /// An ANSI sequence, ESC + `sequence` ("[33m"), that only the .ANS carries.
  TwinLine& Code(std::string_view sequence);
  /// `columns` columns to the right: a cursor move in the .ANS, blanks in the .ASC.
  TwinLine& Right(int columns);
  /// Text in which the two forms differ.
  TwinLine& Differ(std::string_view ansi, std::string_view text);

  [[nodiscard]] const std::string& Ansi() const { return ansi_; }
  [[nodiscard]] const std::string& Text() const { return text_; }

 private:
  std::string ansi_;
  std::string text_;
};

/// The .ANS and the .ASC of one bulletin, filled line for line.
struct TwinBulletin {
  /// Full path without the extension: BulletinDirectory + base name.
  explicit TwinBulletin(const std::string& basePath)
      : Ansi(basePath + ".ANS"), Text(basePath + ".ASC") {}

  /// The line in both files.
  void WriteLine(const TwinLine& line);
  /// The line in the .ANS alone (the text screen has no such line).
  void WriteAnsiLine(const TwinLine& line);

  BulletinFile Ansi;
  BulletinFile Text;
};

}  // namespace vosket
