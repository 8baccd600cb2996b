#include "preview/bulletin_roles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vosket {
namespace {

/// The demo board's names but two a SysOp chose: the posters under TOPMSG
/// and the CD bulletin under CDROM.
BulletinNames BoardNames() {
  BulletinNames names;
  names.Config.TopPostersBulletin = "TopMsg";
  names.CdBulletin = "CDROM";
  return names;
}

TEST(BulletinRoles, EachFileTheBoardWritesHasItsTitleAndGroup) {
  struct Case {
    const char* FileName;
    BulletinGroup Group;
    const char* Title;
  };
  using G = BulletinGroup;
  const Case cases[] = {
      {"TOPMSG.ANS", G::Rankings, "Top 15 message posters"},
      {"topmsg.rip", G::Rankings, "Top 15 message posters"},
      {"BULLET2.ASC", G::Rankings, "Top 15 callers"},
      {"BULLET3.RIP", G::Rankings, "Top 15 downloaders by kilobytes"},
      {"BULLET4.ANS", G::Rankings, "Top 15 downloaders by files"},
      {"BULLET5.ANS", G::Rankings, "Top 15 uploaders by kilobytes"},
      {"BULLET6.ANS", G::Rankings, "Top 15 uploaders by files"},
      {"BULLET7.ANS", G::Graphs, "Calls per day"},
      {"BULLET8.ASC", G::Graphs, "Usage graph"},
      {"USERS.LST", G::Lists, "Users by name"},
      {"A_USER.LST", G::Lists, "Addresses by user name"},
      {"R_USER.LST", G::Lists, "Addresses by real name"},
      {"A_PHONE.LST", G::Lists, "Phone numbers by user name"},
      {"r_phone.lst", G::Lists, "Phone numbers by real name"},
      {"BIRTHDAY.ANS", G::Counts, "Birthdays today"},
      {"BIRTHDAY.ASC", G::Counts, "Birthdays today"},
      {"BULLETA.ANS", G::Counts, "Male and female users"},
      {"BULLET9.ASC", G::Counts, "Users by phone prefix"},
      {"ALLFILE.LST", G::FileListing, "File listing"},
      {"YESTRDAY.ANS", G::Mailer, "Yesterday's mailer activity"},
      {"CDROM.RIP", G::CdBulletin, "The CD online"},
      // Not the board's: the old name of a renamed bulletin, the BBS's own,
      // a screen's base name as a list, a list's name as a screen.
      {"BULLET1.ANS", G::Others, ""},
      {"WELCOME.ANS", G::Others, ""},
      {"BULLET7.LST", G::Others, ""},
      {"USERS.ANS", G::Others, ""},
  };
  const BulletinNames names = BoardNames();
  for (const Case& c : cases) {
    const BulletinRole role = RoleOfBulletin(c.FileName, names);
    EXPECT_EQ(role.Group, c.Group) << c.FileName;
    EXPECT_EQ(role.Title, c.Title) << c.FileName;
  }
  // Without a CD bulletin name, no file is the CD bulletin.
  BulletinNames noCd = names;
  noCd.CdBulletin.clear();
  EXPECT_EQ(RoleOfBulletin("CDROM.ANS", noCd).Group, G::Others);
  EXPECT_EQ(RoleOfBulletin(".ANS", noCd).Group, G::Others);
}

TEST(BulletinRoles, TheGalleryFollowsTheCommandWordsThenTheFormsThenTheNames) {
  const std::vector<std::string> files = {
      "WELCOME.ANS",  "CDROM.ANS",    "YESTRDAY.ASC", "ALLFILE.LST", "BULLET9.ANS", "BULLETA.ASC",
      "BIRTHDAY.ASC", "BIRTHDAY.ANS", "R_PHONE.LST",  "A_PHONE.LST", "R_USER.LST",  "A_USER.LST",
      "USERS.LST",    "BULLET8.ASC",  "BULLET8.ANS",  "BULLET7.ANS", "BULLET6.RIP", "BULLET6.ANS",
      "BULLET5.ASC",  "BULLET4.ANS",  "BULLET3.ANS",  "BULLET2.ANS", "TOPMSG.RIP",  "TOPMSG.ASC",
      "TOPMSG.ANS",   "AAA.ASC",      "BULLET1.ANS"};
  const std::vector<std::string> expected = {
      "TOPMSG.ANS",   "TOPMSG.ASC",  "TOPMSG.RIP",  "BULLET2.ANS", "BULLET3.ANS",  "BULLET4.ANS",
      "BULLET5.ASC",  "BULLET6.ANS", "BULLET6.RIP", "BULLET7.ANS", "BULLET8.ANS",  "BULLET8.ASC",
      "USERS.LST",    "A_USER.LST",  "R_USER.LST",  "A_PHONE.LST", "R_PHONE.LST",  "BIRTHDAY.ANS",
      "BIRTHDAY.ASC", "BULLETA.ASC", "BULLET9.ANS", "ALLFILE.LST", "YESTRDAY.ASC", "CDROM.ANS",
      "AAA.ASC",      "BULLET1.ANS", "WELCOME.ANS"};
  std::vector<std::string> ordered;
  for (const std::size_t index : GalleryOrder(files, BoardNames())) ordered.push_back(files[index]);
  EXPECT_EQ(ordered, expected);
}

}  // namespace
}  // namespace vosket
