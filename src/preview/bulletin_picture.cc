#include "preview/bulletin_picture.h"

#include <string>
#include <vector>

#include "preview/rip_scene.h"
#include "preview/screen_picture.h"
#include "preview/screen_text.h"
#include "preview/vga_font.h"
#include "text/cp437.h"

namespace vosket {

namespace {

std::string WithThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

BulletinPicture DrawText(std::string_view name, BulletinKind kind, std::string_view bytes) {
  BulletinPicture result;
  TerminalScreen screen(kMostPictureRows);
  BulletinTextReader reader(kind);
  reader.Draw(screen, bytes);
  reader.Finish(screen);
  if (screen.Overflowed()) {
    result.Image.Problem = std::string(name) + " is " + WithThousands(screen.Height()) +
                           " lines tall; pictures are made up to " +
                           WithThousands(kMostPictureRows) + " lines (" +
                           WithThousands(kMostPictureRows * 16) + " pixels), so it has none";
    return result;
  }
  result.Title = ScreenTitle(screen);
  result.Image = DrawScreenPicture(screen);
  return result;
}

BulletinPicture DrawRip(std::string_view script) {
  BulletinPicture result;
  const Font8x8* font = VgaFont8x8();
  if (font == nullptr) {
    result.Image.Problem = "the 8x8 font could not be read from libansilove";
    return result;
  }
  RipScene scene = DrawRipScene(script, *font);
  result.Title = scene.Title;
  result.Image = EncodeIndexedPng(scene.Picture, kEgaPalette);
  result.KindNote =
      "The RIPscrip scripts are drawn at 640 x 350; the VGA's 8x8 font stands in "
      "for the stroked fonts a RIPscrip client uses.";
  std::vector<std::string> notes;
  if (!scene.LeftOut.empty()) {
    notes.push_back("Commands not drawn: " + Cp437GlyphsToUtf8(scene.LeftOut) +
                    ". The preview does not draw these, so what they draw is missing from this "
                    "picture; a RIPscrip client draws it, and the file is not at fault.");
  }
  if (scene.StoppedAt != 0) {
    notes.push_back("Drawing stopped at command " + WithThousands(scene.StoppedAt) +
                    ": the script asks for more drawing than the preview gives one picture, so "
                    "what the commands from there on draw is missing from it.");
  }
  for (const std::string& note : notes) {
    if (!result.Note.empty()) result.Note += ' ';
    result.Note += note;
  }
  return result;
}

}  // namespace

BulletinPicture DrawBulletin(std::string_view name, BulletinKind kind, std::string_view bytes) {
  if (kind == BulletinKind::Rip) return DrawRip(bytes);
  return DrawText(name, kind, bytes);
}

}  // namespace vosket
