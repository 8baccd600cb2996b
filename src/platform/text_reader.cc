#include "platform/text_reader.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"

namespace vosket {

namespace {

constexpr char kEndOfText = '\x1A';  // DOS editors end a text file with Ctrl-Z
constexpr std::size_t kMaxWordLength = 32;

bool IsWordBreak(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

TextReader TextReader::Open(std::string_view dosPath) {
  return TextReader(ReadWholeFile(dosPath), std::string(dosPath));
}

TextReader::TextReader(std::string bytes, std::string dosPath)
    : bytes_(std::move(bytes)), dosPath_(std::move(dosPath)) {
  const std::size_t end = bytes_.find(kEndOfText);
  if (end != std::string::npos) bytes_.resize(end);
}

std::string TextReader::ReadLine() {
  const std::size_t start = std::min(position_, bytes_.size());
  std::size_t lineFeed = bytes_.find('\n', start);
  std::size_t end = lineFeed == std::string::npos ? bytes_.size() : lineFeed;
  position_ = lineFeed == std::string::npos ? bytes_.size() : lineFeed + 1;
  // A last line cut off between its CR and LF ends at the CR all the same.
  if (end > start && bytes_[end - 1] == '\r') --end;
  return bytes_.substr(start, std::min(end - start, kMaxLineLength));
}

std::string TextReader::ReadWord() {
  while (position_ < bytes_.size() && IsWordBreak(bytes_[position_])) ++position_;
  const std::size_t start = position_;
  while (position_ < bytes_.size() && position_ - start < kMaxWordLength &&
         !IsWordBreak(bytes_[position_])) {
    ++position_;
  }
  return bytes_.substr(start, position_ - start);
}

void TextReader::SkipLine() {
  const std::size_t lineFeed = bytes_.find('\n', std::min(position_, bytes_.size()));
  position_ = lineFeed == std::string::npos ? bytes_.size() : lineFeed + 1;
}

}  // namespace vosket
