#include "preview/screen_picture.h"

#include <ansilove.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace vosket {

namespace {

/// A libansilove context over our own cell bytes; the library frees only what
/// it allocated itself.
class AnsiloveRun {
 public:
  AnsiloveRun() {
    ready_ = ansilove_init(&context_, &options_) == 0;
    unmapped_ = context_.buffer;
  }
  AnsiloveRun(const AnsiloveRun&) = delete;
  AnsiloveRun& operator=(const AnsiloveRun&) = delete;
  ~AnsiloveRun() {
    if (!ready_) return;
    context_.buffer = unmapped_;  // not the library's to unmap
    context_.length = 0;
    ansilove_clean(&context_);
  }

  Picture Draw(std::vector<std::uint8_t>& cells, int columns, VgaFont font) {
    Picture picture;
    if (!ready_) {
      picture.Problem = "libansilove could not start";
      return picture;
    }
    context_.buffer = cells.data();
    context_.length = cells.size();
    options_.columns = static_cast<std::int16_t>(columns);
    options_.font = font == VgaFont::Font8x16 ? ANSILOVE_FONT_CP437 : ANSILOVE_FONT_CP437_80x50;
    options_.bits = font == VgaFont::Font8x16 ? 9 : 8;
    options_.icecolors = false;
    if (ansilove_binary(&context_, &options_) != 0) {
      const char* message = ansilove_error(&context_);
      picture.Problem = std::string("libansilove: ") + (message != nullptr ? message : "failed");
      return picture;
    }
    picture.Png.assign(reinterpret_cast<const char*>(context_.png.buffer),
                       static_cast<std::size_t>(std::max(context_.png.length, 0)));
    return picture;
  }

 private:
  ansilove_ctx context_{};
  ansilove_options options_{};
  std::uint8_t* unmapped_ = nullptr;
  bool ready_ = false;
};

}  // namespace

Picture DrawTextMode(std::span<const std::uint8_t> cells, int columns, VgaFont font) {
  std::vector<std::uint8_t> bytes(cells.begin(), cells.end());
  const std::size_t rowBytes = static_cast<std::size_t>(columns) * 2;
  AnsiloveRun run;
  Picture picture = run.Draw(bytes, columns, font);
  if (picture.Problem.empty()) {
    picture.Width = columns * (font == VgaFont::Font8x16 ? 9 : 8);
    picture.Height =
        static_cast<int>(bytes.size() / rowBytes) * (font == VgaFont::Font8x16 ? 16 : 8);
  }
  return picture;
}

Picture DrawScreenPicture(const TerminalScreen& screen) {
  constexpr auto kColumns = static_cast<std::size_t>(TerminalScreen::kColumns);
  const std::size_t rows = std::max<std::size_t>(1, screen.Height());
  std::vector<std::uint8_t> cells(rows * kColumns * 2, 0);
  for (std::size_t row = 0; row < screen.Height(); ++row) {
    const TerminalScreen::Row& line = screen.RowAt(row);
    for (std::size_t column = 0; column < kColumns; ++column) {
      const ScreenCell& cell = line[column];
      const std::size_t at = (row * kColumns + column) * 2;
      cells[at] = cell.Glyph;
      cells[at + 1] =
          static_cast<std::uint8_t>((cell.Foreground & 0x0F) | ((cell.Background & 7) << 4));
    }
  }
  for (std::size_t at = screen.Height() * kColumns * 2; at < cells.size(); at += 2) {
    cells[at] = ' ';
    cells[at + 1] = 0x07;
  }
  return DrawTextMode(cells, TerminalScreen::kColumns, VgaFont::Font8x16);
}

}  // namespace vosket
