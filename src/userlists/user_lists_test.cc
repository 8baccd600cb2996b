#include "userlists/user_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "output/bulletin_file.h"
#include "text/cp437.h"

namespace vosket {
namespace {

UserSummary User(const std::string& name, const std::string& callingFrom, char sex,
                 const std::string& lastOn) {
  UserSummary user;
  user.Name = name;
  user.CallingFrom = callingFrom;
  user.Sex = sex;
  user.LastOnDate = lastOn;
  return user;
}

UserSummary Addressed(const std::string& name, const std::string& realName,
                      const std::string& address) {
  UserSummary user;
  user.Name = name;
  user.RealName = realName;
  user.Address = address;
  user.CallingFrom = "Salem, OR";
  user.ZipCode = "97301";
  user.Phone = "503-362-1187";
  return user;
}

UtilityConfig Colours() {
  UtilityConfig config;
  config.ForegroundColour = "11";
  config.BackgroundColour = "16";
  return config;
}

const std::string kHeading = Utf8ToCp437(
    "               |12The complete user listing for The Test Board\r\n"
    " |16|11┌────────────────────────┬─────────────────────────────┬─────┬─────────┐\r\n"
    " |16|11│ User Name              │ Calling from                │ Sex │ Last on │\r\n"
    " |16|11└────────────────────────┴─────────────────────────────┴─────┴─────────┘\r\n");

TEST(WriteUserList, HeadingThenOneLineAPerUserInTableOrder) {
  // A name of exactly 25 characters meets "|11" directly; a longer one pushes
  // the rest of its line right.
  UserTable table;
  table = UserTable{User("Night Owl", "Riverton, OR", 'M', "03/01/25"),
                    User("TWENTY-FIVE CHARACTERS...", "Salem, OR", 'F', "12/31/99"),
                    User("Captain Obvious of the Night Shift", "", '?', ""),
                    User("", "A Town of Exactly Thirty Chars", 'F', "01/02/03")};
  BulletinFile list;
  WriteUserList(list, table.Order(), Colours(), "The Test Board");
  EXPECT_EQ(
      list.Bytes(),
      kHeading +
          "   |10Night Owl                |11Riverton, OR                   |09M  |13  03/01/25\r\n"
          "   |10TWENTY-FIVE CHARACTERS...|11Salem, OR                      |09F  |13  12/31/99\r\n"
          "   |10Captain Obvious of the Night Shift|11                               |09?  |13  "
          "\r\n"
          "   |10                         |11A Town of Exactly Thirty Chars |09F  |13  "
          "01/02/03\r\n");
}

TEST(WriteUserList, EmptyTableGivesTheHeadingAlone) {
  BulletinFile list;
  WriteUserList(list, UserTable{}.Order(), Colours(), "The Test Board");
  EXPECT_EQ(list.Bytes(), kHeading);
}

TEST(WriteUserList, ColoursAreWrittenAsStored) {
  UtilityConfig config;
  BulletinFile list;
  WriteUserList(list, UserTable{}.Order(), config, "");
  EXPECT_EQ(list.Bytes(),
            Utf8ToCp437(
                "               |12The complete user listing for \r\n"
                " ||┌────────────────────────┬─────────────────────────────┬─────┬─────────┐\r\n"
                " ||│ User Name              │ Calling from                │ Sex │ Last on │\r\n"
                " ||└────────────────────────┴─────────────────────────────┴─────┴─────────┘\r\n"));
}

TEST(WriteAddressList, FiveLinesPerUserUnderTheChosenName) {
  UserTable table;
  table = UserTable{Addressed("Byte Bandit", "Lena Hoskins", "211 Pine Ave"),
                    Addressed("An Alias Of Thirty-Six Characters!!!", "", "")};
  const std::string indent(38, ' ');
  const std::string rule(68, '-');
  const std::string block2 =
      indent + "Salem, OR\r\n" + indent + "97301\r\n" + indent + "503-362-1187\r\n" + rule + "\r\n";

  BulletinFile byName;
  WriteAddressList(byName, table.Order(), &UserSummary::Name);
  EXPECT_EQ(byName.Bytes(), "Byte Bandit                           211 Pine Ave\r\n" + block2 +
                                "An Alias Of Thirty-Six Characters!!!  \r\n" + block2);

  // An empty address leaves the first line at the 38 columns of name and blanks.
  BulletinFile byRealName;
  WriteAddressList(byRealName, table.Order(), &UserSummary::RealName);
  EXPECT_EQ(byRealName.Bytes(), "Lena Hoskins                          211 Pine Ave\r\n" + block2 +
                                    indent + "\r\n" + block2);
}

TEST(WriteAddressList, EmptyTableGivesAnEmptyFile) {
  BulletinFile list;
  WriteAddressList(list, UserTable{}.Order(), &UserSummary::Name);
  EXPECT_EQ(list.Bytes(), "");
}

}  // namespace
}  // namespace vosket
