#include "preview/gallery_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vosket {
namespace {

DateTime At(int hour, int minute) {
  DateTime time;
  time.Year = 2025;
  time.Month = 3;
  time.Day = 7;
  time.Hour = hour;
  time.Minute = minute;
  return time;
}

TEST(GalleryPage, ACardPerBulletinWithItsPictureNameSizeAndTimeUnderItsGroup) {
  std::vector<GalleryCard> cards(3);
  cards[0].FileName = "BULLET1.ASC";
  cards[0].Size = 1234;
  cards[0].Made = At(4, 30);
  cards[0].Group = BulletinGroup::Rankings;
  cards[0].Title = "Top 15 message posters";
  cards[0].FirstWords = "Top 15 Message Posters \xCD";
  cards[0].PictureName = "BULLET1.ASC.png";
  cards[0].Width = 720;
  cards[0].Height = 320;
  cards[1].FileName = "BULLET2.ASC";
  cards[1].Group = BulletinGroup::Rankings;
  cards[1].Title = "Top 15 callers";
  cards[2].FileName = "WELCOME.ANS";
  cards[2].Size = 1;
  cards[2].Made = At(4, 31);
  cards[2].Note = "No picture: WELCOME.ANS is too tall.";
  const std::string page = GalleryPage(cards, "The Demo Board", At(5, 0));
  EXPECT_TRUE(
      page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">"));
  EXPECT_NE(page.find("<title>Bulletins of The Demo Board</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>Bulletins of The Demo Board</h1>"), std::string::npos);
  EXPECT_NE(
      page.find("3 bulletins, as a caller's screen shows them; gallery made 2025-03-07 05:00"),
      std::string::npos);
  // One section a group, the cards of each in a grid; the title says what
  // the bulletin is, the picture's alt text what it shows first.
  EXPECT_NE(
      page.find("<section>\n<h2>Top 15 rankings</h2>\n<div class=\"cards\">\n"
                "<article>\n<h3>Top 15 message posters <span class=\"file\">BULLET1.ASC</span>"
                "</h3>\n"
                "<a href=\"BULLET1.ASC.png\"><img src=\"BULLET1.ASC.png\" width=\"720\" "
                "height=\"320\" alt=\"Top 15 Message Posters \u2550\"></a>\n"
                "<p class=\"facts\">1,234 bytes &middot; made "
                "2025-03-07 04:30</p>\n</article>\n"
                "<article>\n<h3>Top 15 callers <span class=\"file\">BULLET2.ASC</span></h3>\n"),
      std::string::npos);
  EXPECT_NE(
      page.find("</article>\n</div>\n</section>\n<section>\n<h2>Other bulletins</h2>\n"
                "<div class=\"cards\">\n<article>\n<h3>WELCOME.ANS</h3>\n<p class=\"facts\">1 "
                "byte &middot; made 2025-03-07 04:31</p>\n<p class=\"note\">No picture: "
                "WELCOME.ANS is too tall.</p>\n</article>\n</div>\n</section>\n</main>\n"),
      std::string::npos);
  EXPECT_EQ(page.find("<img", page.find("WELCOME.ANS")), std::string::npos);
  // Nothing to fetch from elsewhere and nothing to run.
  EXPECT_EQ(page.find("http"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</main>\n</body>\n</html>\n"));
}

TEST(GalleryPage, WithoutTheBoardsNameItIsTitledBulletins) {
  const std::string page = GalleryPage({}, "", At(5, 0));
  EXPECT_NE(page.find("<title>Bulletins</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>Bulletins</h1>"), std::string::npos);
}

TEST(GalleryPage, AKindNoteIsWrittenOnceUnderItsGroupsHeading) {
  std::vector<GalleryCard> cards(5);
  const char* files[] = {"BULLET1.ASC", "BULLET1.RIP", "BULLET2.RIP", "BULLET7.ANS", "X.RIP"};
  const BulletinGroup groups[] = {BulletinGroup::Rankings, BulletinGroup::Rankings,
                                  BulletinGroup::Rankings, BulletinGroup::Graphs,
                                  BulletinGroup::Others};
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards[i].FileName = files[i];
    cards[i].Group = groups[i];
    if (cards[i].FileName.ends_with(".RIP")) cards[i].KindNote = "Drawn at 640 x 350.";
  }
  cards[2].Note = "Commands not drawn: G.";
  const std::string page = GalleryPage(cards, "B", At(5, 0));
  EXPECT_NE(page.find("<h2>Top 15 rankings</h2>\n<p class=\"note\">Drawn at 640 x 350.</p>\n"
                      "<div class=\"cards\">\n<article>\n<h3>BULLET1.ASC</h3>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<h2>Graphs</h2>\n<div class=\"cards\">"), std::string::npos);
  EXPECT_NE(page.find("<h2>Other bulletins</h2>\n<p class=\"note\">Drawn at 640 x 350.</p>\n"
                      "<div class=\"cards\">"),
            std::string::npos);
  // Once a group, none on the cards; a card's own note stays on it.
  std::size_t notes = 0;
  for (std::size_t at = page.find("Drawn at"); at != std::string::npos;
       at = page.find("Drawn at", at + 1)) {
    ++notes;
  }
  EXPECT_EQ(notes, 2U);
  EXPECT_NE(page.find("<h3>BULLET2.RIP</h3>\n<p class=\"facts\">0 bytes &middot; made "
                      "0000-00-00 00:00</p>\n<p class=\"note\">Commands not drawn: G.</p>"),
            std::string::npos)
      << page;
}

TEST(GalleryPage, NamesAndTitlesCannotBreakThePage) {
  GalleryCard card;
  card.FileName = "a<b>&\"'\x8E.ASC";
  card.Title = "<script>";
  card.FirstWords = "<b>";
  card.PictureName = "a<b>&\"'\x8E.ASC.png";
  card.Width = 1;
  card.Height = 1;
  const std::string page = GalleryPage(std::span(&card, 1), "<dir>", At(0, 0));
  EXPECT_NE(page.find("<h3>&lt;script&gt; <span class=\"file\">a&lt;b&gt;&amp;&quot;&#39;\u00C4.ASC"
                      "</span></h3>"),
            std::string::npos);  // a name that is not UTF-8 is CP437
  EXPECT_NE(page.find("alt=\"&lt;b&gt;\""), std::string::npos);
  EXPECT_NE(page.find("src=\"a%3Cb%3E%26%22%27%8E.ASC.png\""), std::string::npos);
  EXPECT_NE(page.find("Bulletins of &lt;dir&gt;"), std::string::npos);  // a board's name too
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(UrlEscaped("../x y"), "..%2Fx%20y");
}

}  // namespace
}  // namespace vosket
