/*
 * Builds a line in two forms at once, one with ANSI sequences and one plain, and writes the pair
 * to two bulletins. The pieces append and return the line, so calls chain in screen order.
 */
#include "userlists/twin_bulletin.h"

namespace vosket {

TwinLine& TwinLine::Put(std::string_view text) {
  ansi_ += text;
  text_ += text;
  return *this;
}

TwinLine& TwinLine::Number(std::int64_t value, int width) {
  return Put(RightAligned(value, width));
}

TwinLine& TwinLine::Code(std::string_view sequence) {
  ansi_ += '\x1B';
  ansi_ += sequence;
  return *this;
}

TwinLine& TwinLine::Right(int columns) {
  // ESC[0C still moves one column on ANSI terminals, and a negative count would become a huge size
  // in append.
  if (columns <= 0) return *this;
  ansi_ += "\x1B[" + std::to_string(columns) + "C";
  text_.append(static_cast<std::size_t>(columns), ' ');
  return *this;
}

TwinLine& TwinLine::Differ(std::string_view ansi, std::string_view text) {
  ansi_ += ansi;
  text_ += text;
  return *this;
}

void TwinBulletin::WriteLine(const TwinLine& line) {
  Ansi.WriteLine(line.Ansi());
  Text.WriteLine(line.Text());
}

void TwinBulletin::WriteAnsiLine(const TwinLine& line) { Ansi.WriteLine(line.Ansi()); }

}  // namespace vosket
