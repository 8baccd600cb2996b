#include "userlists/phone_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/bulletin_file.h"

namespace vosket {
namespace {

// Each inner list must hold three strings, in the order name, real name, phone; a shorter one
// would be read past its end.
UserTable TableOf(const std::vector<std::vector<std::string>>& users) {
  UserTable table;
  for (const std::vector<std::string>& fields : users) {
    UserSummary user;
    user.Name = fields[0];
    user.RealName = fields[1];
    user.Phone = fields[2];
    table.Append(user);
  }
  return table;
}

TEST(WritePhoneList, MarksEveryRepeatOfTheNumberAbove) {
  // In the order SortByPhone leaves: three users share a number, a trailing
  // blank and a letter's case make other numbers, and the empty ones come last.
  const UserTable table = TableOf({{"Tape Worm", "Bill Sorensen", "817-555-0100"},
                                   {"Rusty", "Russell Kane", "503-362-1187"},
                                   {"Sparky", "Jo Whitfield", "503-362-1187"},
                                   {"Nova", "Tessa Grant", "503-362-1187"},
                                   {"Echo", "Ivan Sokolov", "503-362-118 "},
                                   {"Glitch", "Nina Petrov", "214-555-010x"},
                                   {"Wildcat", "Beth Harlan", "214-555-010X"},
                                   {"Zero Cool", "Dustin Park", ""},
                                   {"Firefly", "Carmen Ruiz", ""}});
  BulletinFile byName;
  WritePhoneList(byName, table.Order(), &UserSummary::Name);
  // Each number is compared with the line directly above, character for character. Zero Cool
  // follows a real number and stays unmarked, while Firefly follows an empty one and is marked.
  EXPECT_EQ(byName.Bytes(),
            "Tape Worm                             817-555-0100\r\n"
            "Rusty                                 503-362-1187\r\n"
            "Sparky                                503-362-1187 <- Duplicate\r\n"
            "Nova                                  503-362-1187 <- Duplicate\r\n"
            "Echo                                  503-362-118 \r\n"
            "Glitch                                214-555-010x\r\n"
            "Wildcat                               214-555-010X\r\n"
            "Zero Cool                             \r\n"
            "Firefly                                <- Duplicate\r\n");

  BulletinFile byRealName;
  WritePhoneList(byRealName,
                 TableOf({{"Rusty", "Russell Kane", "503-362-1187"},
                          {"Long", "A Real Name Of Thirty-Six Characters", "2"}})
                     .Order(),
                 &UserSummary::RealName);
  // A name of 36 characters, the most the field type holds, still leaves two blanks before column
  // 39.
  EXPECT_EQ(byRealName.Bytes(),
            "Russell Kane                          503-362-1187\r\n"
            "A Real Name Of Thirty-Six Characters  2\r\n");
}

TEST(WritePhoneList, ARepeatIsMarkedWhereTheListIsTakenInBlocks) {
  // The list takes the users 32 at a time: the 33rd user shares the number
  // of the 32nd, and the 34th is the first of a new one.
  std::vector<std::vector<std::string>> users;
  std::string expected;
  for (int n = 1; n <= 34; ++n) {
    const std::string name = "Caller " + std::to_string(n);
    const std::string phone = n < 32 ? "555-" + std::to_string(1000 + n) : n < 34 ? "555-9999" : "";
    users.push_back({name, "", phone});
    expected += name;
    expected.append(38 - name.size(), ' ');
    expected += phone;
    expected += n == 33 ? " <- Duplicate\r\n" : "\r\n";
  }
  BulletinFile list;
  WritePhoneList(list, TableOf(users).Order(), &UserSummary::Name);
  EXPECT_EQ(list.Bytes(), expected);
  EXPECT_NE(list.Bytes().find("Caller 33                             555-9999 <- Duplicate\r\n"
                              "Caller 34                             \r\n"),
            std::string::npos);
}

// The remembered number starts out empty, so even the first line counts as a repeat.
TEST(WritePhoneList, WhenNoOneHasANumberEveryLineIsMarked) {
  BulletinFile list;
  WritePhoneList(list, TableOf({{"A", "", ""}, {"B", "", ""}}).Order(), &UserSummary::Name);
  EXPECT_EQ(list.Bytes(),
            "A                                      <- Duplicate\r\n"
            "B                                      <- Duplicate\r\n");
}

// There is no header or footer, so no users means no bytes.
TEST(WritePhoneList, EmptyTableGivesAnEmptyFile) {
  BulletinFile list;
  WritePhoneList(list, UserTable{}.Order(), &UserSummary::Name);
  EXPECT_EQ(list.Bytes(), "");
}

}  // namespace
}  // namespace vosket
