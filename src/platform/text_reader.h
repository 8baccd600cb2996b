#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vosket {

/// Reads a DOS text file line by line. Lines end in CR LF or LF; a line is
/// returned without its end and cut at 255 characters (the rest of a longer
/// line is skipped).
class TextReader {
 public:
  static constexpr std::size_t kMaxLineLength = 255;

  /// The whole file is read at once; a missing file is RunError 2.
  static TextReader Open(std::string_view dosPath);
  explicit TextReader(std::string bytes, std::string dosPath = {});

  /// True when nothing is left to read.
  [[nodiscard]] bool Eof() const { return position_ >= bytes_.size(); }
  /// The next line; at the end of the file, an empty line.
  std::string ReadLine();
  /// Skips blanks, tabs and line ends, then takes the run of characters up to
  /// the next blank, tab or line end (at most 32). Empty at the end of the file.
  std::string ReadWord();
  /// Skips the rest of the current line and its line end.
  void SkipLine();

  [[nodiscard]] const std::string& DosPath() const { return dosPath_; }

 private:
  std::string bytes_;
  std::string dosPath_;
  std::size_t position_ = 0;
};

}  // namespace vosket
