#include "platform/files/text_reader.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "platform/files/files.h"
#include "platform/files/files_shared.h"

namespace vosket {

namespace {

constexpr char kEndOfText = '\x1A';  // DOS editors end a text file with Ctrl-Z
constexpr std::size_t kMaxWordLength = 32;

bool IsWordBreak(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

TextReader TextReader::Open(std::string_view dosPath) {
  return TextReader(ReadWholeFile(dosPath), std::string(dosPath));
}

TextReader TextReader::Stream(std::string_view dosPath) {
  TextReader reader({}, std::string(dosPath));
  reader.file_ = std::make_unique<RecordFile>(RecordFile::OpenForReading(dosPath, 1));
  return reader;
}

TextReader::TextReader(std::string bytes, std::string dosPath)
    : bytes_(std::move(bytes)), dosPath_(std::move(dosPath)) {
  EndAtCtrlZ();
}

TextReader::TextReader(TextReader&& other) noexcept = default;
TextReader& TextReader::operator=(TextReader&& other) noexcept = default;
TextReader::~TextReader() = default;

void TextReader::EndAtCtrlZ() {
  const std::size_t end = bytes_.find(kEndOfText, position_);
  if (end == std::string::npos) return;
  bytes_.resize(end);
  file_.reset();
}

bool TextReader::Fill() {
  if (position_ < bytes_.size()) return true;
  if (!file_) return false;
  bytes_.resize(kBlockSize);
  position_ = 0;
  const std::size_t got =
      file_->ReadSome(std::span(reinterpret_cast<std::uint8_t*>(bytes_.data()), bytes_.size()));
  bytes_.resize(got);
  if (got == 0) file_.reset();
  EndAtCtrlZ();
  return position_ < bytes_.size();
}

bool TextReader::Eof() { return !Fill(); }

std::string TextReader::ReadLine() {
  // One character more than a line holds, so that a CR ending the line can go.
  std::string line;
  std::size_t length = 0;
  char last = '\0';
  while (Fill()) {
    const std::size_t lineFeed = bytes_.find('\n', position_);
    const std::size_t end = lineFeed == std::string::npos ? bytes_.size() : lineFeed;
    if (end > position_) {
      const std::size_t room = kMaxLineLength + 1 - std::min(line.size(), kMaxLineLength + 1);
      line.append(bytes_, position_, std::min(end - position_, room));
      length += end - position_;
      last = bytes_[end - 1];
    }
    position_ = lineFeed == std::string::npos ? end : lineFeed + 1;
    if (lineFeed != std::string::npos) break;
  }
  // A last line cut off between its CR and LF ends at the CR all the same.
  if (last == '\r') --length;
  line.resize(std::min({length, line.size(), kMaxLineLength}));
  return line;
}

std::string TextReader::ReadWord() {
  while (Fill() && IsWordBreak(bytes_[position_])) ++position_;
  std::string word;
  while (word.size() < kMaxWordLength && Fill() && !IsWordBreak(bytes_[position_])) {
    word += bytes_[position_++];
  }
  return word;
}

void TextReader::SkipLine() {
  while (Fill()) {
    const std::size_t lineFeed = bytes_.find('\n', position_);
    if (lineFeed != std::string::npos) {
      position_ = lineFeed + 1;
      return;
    }
    position_ = bytes_.size();
  }
}

}  // namespace vosket
