#include "output/twin_screen.h"

#include "output/bulletin_file.h"

namespace vosket {

std::string ScreenPath(std::string_view base, ScreenForm form) {
  return std::string(base) + (form == ScreenForm::Ansi ? ".ANS" : ".ASC");
}

std::string Repeated(std::string_view cell, std::size_t count) {
  std::string text;
  text.reserve(cell.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += cell;
  return text;
}

TwinScreen& TwinScreen::Text(std::string_view text) { return Differ(text, text); }

TwinScreen& TwinScreen::Number(std::int64_t value, int width) {
  return Text(RightAligned(value, width));
}

TwinScreen& TwinScreen::Repeat(std::string_view cell, std::size_t count) {
  return Text(Repeated(cell, count));
}

TwinScreen& TwinScreen::Ansi(std::string_view sequence) {
  ansi_ += '\x1B';
  ansi_ += sequence;
  return *this;
}

TwinScreen& TwinScreen::Gap(int columns) {
  if (columns <= 0) return *this;
  ansi_ += "\x1B[" + std::to_string(columns) + "C";
  plain_.append(static_cast<std::size_t>(columns), ' ');
  return *this;
}

TwinScreen& TwinScreen::Differ(std::string_view ansi, std::string_view plain) {
  ansi_ += ansi;
  plain_ += plain;
  return *this;
}

TwinScreen& TwinScreen::EndLine() {
  ansi_ += "\r\n";
  plain_ += "\r\n";
  plainLineStart_ = plain_.size();
  return *this;
}

TwinScreen& TwinScreen::EndAnsiLine() {
  ansi_ += "\r\n";
  plain_.resize(plainLineStart_);
  return *this;
}

void SaveScreen(const TwinScreen& screen, std::string_view base, ScreenForm form) {
  BulletinFile file(ScreenPath(base, form));
  file.Write(screen.Bytes(form));
  SaveBulletin(file);
}

}  // namespace vosket
