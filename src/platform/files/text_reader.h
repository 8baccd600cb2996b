#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vosket {

class RecordFile;

/// Reads a DOS text file line by line. Lines end in CR LF or LF; a line is
/// returned without its end and cut at 255 characters (the rest of a longer
/// line is skipped). A Ctrl-Z ends the text.
class TextReader {
 public:
  static constexpr std::size_t kMaxLineLength = 255;

  /// The whole file is read at once, so it may be replaced while its lines
  /// wait to be taken; a missing file is RunError 2.
  static TextReader Open(std::string_view dosPath);
  /// The file is read a block at a time as its lines are asked for, so that
  /// a reader which stops early never holds the rest; a missing file is
  /// RunError 2.
  static TextReader Stream(std::string_view dosPath);
  explicit TextReader(std::string bytes, std::string dosPath = {});

  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  /// True when nothing is left to read.
  [[nodiscard]] bool Eof();
  /// The next line; at the end of the file, an empty line.
  std::string ReadLine();
  /// Skips blanks, tabs and line ends, then takes the run of characters up to
  /// the next blank, tab or line end (at most 32). Empty at the end of the file.
  std::string ReadWord();
  /// Skips the rest of the current line and its line end.
  void SkipLine();

  [[nodiscard]] const std::string& DosPath() const { return dosPath_; }

 private:
  /// Cuts the text at a Ctrl-Z, after which nothing more is read.
  void EndAtCtrlZ();
  /// True when a byte is left at the position, reading the next block of a
  /// streamed file when the ones before are used up.
  bool Fill();

  std::string bytes_;
  std::string dosPath_;
  std::size_t position_ = 0;
  /// The rest of a streamed file; none once it is used up.
  std::unique_ptr<RecordFile> file_;
};

}  // namespace vosket
