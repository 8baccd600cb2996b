#include "preview/bulletin_text.h"

#include "text/upper_case.h"

namespace vosket {

namespace {

constexpr std::string_view kPauseLine = "%PA\r\n";

}  // namespace

std::optional<BulletinKind> KindOfBulletin(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string extension = UpperCase(fileName.substr(dot));
  if (extension == ".ANS") return BulletinKind::Ansi;
  if (extension == ".ASC") return BulletinKind::PipeColour;
  if (extension == ".LST") return BulletinKind::List;
  if (extension == ".RIP") return BulletinKind::Rip;
  return std::nullopt;
}

void BulletinTextReader::Send(TerminalScreen& screen, std::string_view text) {
  if (kind_ == BulletinKind::Ansi) {
    screen.Draw(text);
    return;
  }
  if (kind_ == BulletinKind::PipeColour) {
    screen.Draw(pipeCodes_.Convert(text));
    return;
  }
  // A list is no ANSI text: its own ESC bytes are glyphs, and only the
  // sequences of its pipe codes set colours.
  std::size_t from = 0;
  while (true) {
    const std::size_t escape = text.find('\x1b', from);
    screen.Draw(pipeCodes_.Convert(text.substr(from, escape - from)));
    if (escape == std::string_view::npos) return;
    screen.Draw(pipeCodes_.Finish());
    screen.DrawGlyph(0x1B);
    from = escape + 1;
  }
}

void BulletinTextReader::Draw(TerminalScreen& screen, std::string_view piece) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const char c = piece[i];
    if (!held_.empty() || (lineStart_ && c == '%')) {
      // Text before the held line start goes out first.
      Send(screen, piece.substr(from, i - from));
      from = i + 1;
      held_ += c;
      const bool lf = held_ == "%PA\n";
      if (held_ == kPauseLine || lf) {
        held_.clear();  // the pause line: nothing to show
        lineStart_ = true;
        continue;
      }
      if (kPauseLine.starts_with(held_)) continue;
      Send(screen, held_);
      held_.clear();
    }
    lineStart_ = c == '\n';
  }
  Send(screen, piece.substr(from));
}

void BulletinTextReader::Finish(TerminalScreen& screen) {
  // A last line "%PA" without its line end is the pause code too.
  if (held_ != "%PA" && held_ != "%PA\r") Send(screen, held_);
  held_.clear();
  if (kind_ != BulletinKind::Ansi) screen.Draw(pipeCodes_.Finish());
}

}  // namespace vosket
