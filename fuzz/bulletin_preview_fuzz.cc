// The bulletins vosket-preview reads: the first byte picks the kind and the
// size of the pieces the text comes in; the rest is the file. Every text kind
// is drawn on the screen in pieces and in one go, which must agree, and shown
// as terminal text; a .RIP is drawn as its scene.

#include <span>
#include <string>
#include <string_view>

#include "fuzz_main.h"
#include "preview/bulletin_text.h"
#include "preview/rip_scene.h"
#include "preview/screen_text.h"
#include "preview/terminal_screen.h"
#include "record_input.h"

using vosket::BulletinKind;
using vosket::fuzzing::Expect;

namespace {

constexpr std::size_t kRows = 200;

std::string Drawn(BulletinKind kind, std::string_view text, std::size_t pieceSize) {
  vosket::TerminalScreen screen(kRows);
  vosket::BulletinTextReader reader(kind);
  for (std::size_t at = 0; at < text.size(); at += pieceSize) {
    reader.Draw(screen, text.substr(at, pieceSize));
  }
  reader.Finish(screen);
  const std::size_t kept = screen.Overflowed() ? kRows : screen.Height();
  Expect(kept <= screen.Height());
  vosket::ScreenTitle(screen);
  return std::to_string(screen.Height()) + "\n" + vosket::RowsAsTerminalText(screen, 0, kept, true);
}

/// The VGA 8x8 font stands in here by a font with every pixel lit.
vosket::Font8x8 SolidFont() {
  vosket::Font8x8 font;
  for (auto& glyph : font.Rows) glyph.fill(0xFF);
  return font;
}

}  // namespace

void FuzzOne(std::span<const std::uint8_t> input) {
  if (input.empty()) return;
  static constexpr BulletinKind kKinds[] = {BulletinKind::Ansi, BulletinKind::PipeColour,
                                            BulletinKind::List, BulletinKind::Rip};
  const BulletinKind kind = kKinds[input[0] & 3];
  const std::size_t pieceSize = 1 + (input[0] >> 2);
  const std::string_view text(reinterpret_cast<const char*>(input.data() + 1), input.size() - 1);
  if (kind == BulletinKind::Rip) {
    static const vosket::Font8x8 kFont = SolidFont();
    const vosket::RipScene scene = vosket::DrawRipScene(text, kFont);
    Expect(scene.Picture.Pixels.size() ==
           static_cast<std::size_t>(vosket::RipScene::kWidth * vosket::RipScene::kHeight));
    for (const std::uint8_t colour : scene.Picture.Pixels) Expect(colour < 16);
    return;
  }
  Expect(Drawn(kind, text, pieceSize) == Drawn(kind, text, text.size() + 1));
}
