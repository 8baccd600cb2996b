#include "preview/bulletin_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "preview/rip_scene.h"
#include "preview/vga_font.h"

namespace vosket {
namespace {

constexpr RgbColour kBlack = {0x00, 0x00, 0x00};
constexpr RgbColour kBlue = {0x00, 0x00, 0xAA};
constexpr RgbColour kLightCyan = {0x55, 0xFF, 0xFF};
constexpr RgbColour kYellow = {0xFF, 0xFF, 0x55};
constexpr RgbColour kLightRed = {0xFF, 0x55, 0x55};

RgbPicture Pixels(const BulletinPicture& picture) {
  EXPECT_EQ(picture.Image.Problem, "");
  std::optional<RgbPicture> pixels = DecodePng(picture.Image.Png);
  EXPECT_TRUE(pixels.has_value());
  return pixels.value_or(RgbPicture{});
}

TEST(BulletinPicture, PipeCodesDrawTheSamePixelsAsTheirAnsiColours) {
  // Every pipe code once, a frame in the bulletin colour prefix's style and a
  // row of exactly 80 columns that wraps on its own.
  std::string pipes = "|16|11\xC9\xCD\xCD\xBB |14\xDB|20X|23|04Y|16\r\n";
  std::string ansi =
      "\x1b[0;1;36;40m\xC9\xCD\xCD\xBB \x1b[0;1;33;40m\xDB\x1b[0;1;33;41mX"
      "\x1b[0;1;33;47m\x1b[0;31;47mY\x1b[0;31;40m\r\n";
  static constexpr const char* kAnsiForeground[] = {"30",   "34",   "32",   "36",   "31",   "35",
                                                    "33",   "37",   "1;30", "1;34", "1;32", "1;36",
                                                    "1;31", "1;35", "1;33", "1;37"};
  for (int code = 0; code < 16; ++code) {
    const std::string digits = (code < 10 ? "0" : "") + std::to_string(code);
    pipes += "|17|";
    pipes += digits;
    pipes += "#";
    pipes += digits;
    ansi += std::string("\x1b[0;") + kAnsiForeground[code] + ";44m#" + digits;
  }
  pipes += "|16|07\r\n" + std::string(80, '\xC4') + "wrapped\r\n";
  ansi += "\x1b[0;37;40m\r\n" + std::string(80, '\xC4') + "wrapped\r\n";

  const RgbPicture fromPipes = Pixels(DrawBulletin("P.ASC", BulletinKind::PipeColour, pipes));
  const RgbPicture fromAnsi = Pixels(DrawBulletin("P.ANS", BulletinKind::Ansi, ansi));
  EXPECT_EQ(fromPipes.Width, 720);  // 80 cells of 9 pixels
  EXPECT_EQ(fromPipes.Height, 4 * 16);
  EXPECT_EQ(fromAnsi.Width, fromPipes.Width);
  EXPECT_EQ(fromAnsi.Height, fromPipes.Height);
  EXPECT_TRUE(fromAnsi.Pixels == fromPipes.Pixels);

  // The colours are the VGA's: the full block of cell 5 yellow, the X on red.
  EXPECT_EQ(fromPipes.At(5 * 9 + 3, 8), kYellow);
  EXPECT_EQ(fromPipes.At(0, 16 + 8), kBlue);  // |17 behind the first "#"
  EXPECT_EQ(fromPipes.At(0, 0), kBlack);
  // A line character runs on into the ninth column of its cell, a letter does not.
  bool ninthLit = false;
  for (int y = 2 * 16; y < 3 * 16; ++y) ninthLit = ninthLit || fromPipes.At(8, y) != kBlack;
  EXPECT_TRUE(ninthLit);
  bool frameInNinth = false;  // the double line of the frame, in light cyan
  for (int y = 0; y < 16; ++y)
    frameInNinth = frameInNinth || fromPipes.At(1 * 9 + 8, y) == kLightCyan;
  EXPECT_TRUE(frameInNinth);
}

TEST(BulletinPicture, AVeryLongListIsRefusedWithItsHeight) {
  std::string list;
  for (int user = 1; user <= 65535; ++user) list += "User " + std::to_string(user) + "\r\n";
  const BulletinPicture picture = DrawBulletin("USERS.LST", BulletinKind::List, list);
  EXPECT_EQ(picture.Image.Png, "");
  EXPECT_EQ(picture.Image.Problem,
            "USERS.LST is 65,535 lines tall; pictures are made up to 2,000 lines (32,000 "
            "pixels), so it has none");
}

TEST(BulletinPicture, ListsArePlainTextWithATitle) {
  const BulletinPicture picture =
      DrawBulletin("USERS.LST", BulletinKind::List, "\xC4\xC4\xC4\r\n  User  List \x1b[31m\r\n");
  EXPECT_EQ(picture.Title, "User List [31m");  // ESC is a glyph, but no letter
  EXPECT_EQ(Pixels(picture).Height, 2 * 16);
}

TEST(RipScene, DrawsTheCommandsOfTheTopFifteenScripts) {
  const Font8x8* font = VgaFont8x8();
  ASSERT_NE(font, nullptr);
  const RipScene scene = DrawRipScene(
      "!|*\r\n!|e\r\n!|c1Q\r\n!|R0A0A1E1E\r\n!|S010C\r\n!|F0F0F0E\r\n"
      "!|Y00000100\r\n!|c0F\r\n!|@2828Hi  there\r\n!|G0012\r\n!|#\r\n!|c01\r\n!|R00000505\r\n",
      *font);
  const auto pixel = [&](int x, int y) {
    return kEgaPalette[scene.Picture.Pixels[(static_cast<std::size_t>(y) * RipScene::kWidth) +
                                            static_cast<std::size_t>(x)]];
  };
  EXPECT_EQ(scene.Picture.Width, 640);
  EXPECT_EQ(scene.Picture.Height, 350);
  EXPECT_EQ(pixel(10, 10), kYellow);  // colour 1Q (62) is yellow, as 62 mod 16
  EXPECT_EQ(pixel(30, 50), kYellow);
  EXPECT_EQ(pixel(15, 15), kLightRed);  // filled solid up to the yellow border
  EXPECT_EQ(pixel(9, 9), kBlack);       // outside the border
  EXPECT_EQ(pixel(0, 0), kBlack);       // after the end of the scene nothing is drawn
  bool textLit = false;
  for (int y = 80; y < 88; ++y) {
    for (int x = 80; x < 88; ++x) textLit = textLit || pixel(x, y) == RgbColour{0xFF, 0xFF, 0xFF};
  }
  EXPECT_TRUE(textLit);
  EXPECT_EQ(scene.Title, "Hi there");
  EXPECT_EQ(scene.LeftOut, "G");
}

TEST(RipScene, ARipBulletinNamesWhatIsNotDrawn) {
  const BulletinPicture picture =
      DrawBulletin("B.RIP", BulletinKind::Rip, "!|*\r\n!|G0012|Z\r\n!|#\r\n");
  EXPECT_EQ(Pixels(picture).Width, 640);
  // What holds for every RIP picture is the kind's note, which the gallery
  // gives once; what holds for this one is its own.
  EXPECT_EQ(picture.KindNote,
            "The RIPscrip scripts are drawn at 640 x 350; the VGA's 8x8 font stands in for the "
            "stroked fonts a RIPscrip client uses.");
  EXPECT_EQ(picture.Note,
            "Commands not drawn: G Z. The preview does not draw these, so what they draw is "
            "missing from this picture; a RIPscrip client draws it, and the file is not at "
            "fault.");
  const BulletinPicture whole = DrawBulletin("W.RIP", BulletinKind::Rip, "!|*\r\n!|#\r\n");
  EXPECT_EQ(whole.Note, "");
  EXPECT_EQ(whole.KindNote, picture.KindNote);
  EXPECT_EQ(DrawBulletin("W.ASC", BulletinKind::PipeColour, "Hi\r\n").KindNote, "");
}

}  // namespace
}  // namespace vosket
