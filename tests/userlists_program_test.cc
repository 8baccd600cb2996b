// The user listings, run as the SysOp runs them: the built program on a BBS
// main directory, compared byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "fixture_bbs.h"
#include "support/birthday_picture.h"

namespace vosket::testing {
namespace {

struct Caller {
  std::string_view Name, RealName, Phone, BirthDate, CallingFrom;
  char Sex;
  std::uint8_t SecurityLevel = 20;
  bool Deleted = false;
};

UserRecord Record(const Caller& caller) {
  UserRecord record;
  record.SetName(caller.Name);
  record.SetRealName(caller.RealName);
  record.SetPhone(caller.Phone);
  record.SetBirthDate(caller.BirthDate);
  record.SetCallingFrom(caller.CallingFrom);
  record.SetSex(caller.Sex);
  record.SetSecurityLevel(caller.SecurityLevel);
  record.SetDeleted(caller.Deleted);
  record.SetAddress(std::string(caller.Name.substr(0, 2)) + " Elm St");
  record.SetZipCode("62701");
  record.SetLastOnDate("03/06/25");
  return record;
}

// The template and the SysOp, two callers sharing a number, one born on
// 7 March written without zeros, a deleted caller, one at level 250, and one
// whose sex byte is a lower-case m.
std::string CallersFile() {
  const Caller callers[] = {
      {"NEW USER", "", "217-555-0000", "03/07/00", "", 'M'},
      {"Sysop", "Dana Whitcombe", "217-555-0001", "03/07/61", "Springfield, IL", 'F', 255},
      {"adam", "Adam Ant", "217-555-0101", "03/07/70", "Springfield, IL", 'M'},
      {"ZOE", "Zoe Black", "217-555-0199", "3/7/70", "Urbana, IL", 'F'},
      {"Gone Fishin", "Earl Dunmore", "217-555-0102", "03/07/63", "Decatur, IL", 'M', 20, true},
      {"Co-Sysop", "Ruth Abernathy", "217-556-0100", "12/25/80", "Springfield, IL", 'F', 250},
      {"Lurker", "Hal Brennan", "", "", "Peoria, IL", 'm'},
      {"Zed", "Zachary Eldon", "217-555-0101", "09/18/68", "Springfield, IL", 'M'},
  };
  std::vector<UserRecord> records;
  for (const Caller& caller : callers) records.push_back(Record(caller));
  return UsersFile(records);
}

struct ListingBbs : FixtureBbs {
  ListingBbs() {
    Dir().WriteFile("DATA/USERS.DAT", CallersFile());
    Dir().WriteFile("NUMS.CFG", "555\r\n556\r\n*North\r\n");
  }
};

const std::string kRule76(76, '-');
const std::string kRule71(71, '-');

TEST(UserListsProgram, EightWordsWriteTheirFiles) {
  const ListingBbs bbs;
  const ProgramResult run =
      bbs.Run(ProgramCall{.Words = {"USERS", "USER-", "USER+", "PH-", "PH+", "BDAY", "SEX", "NUMS"},
                          .Environment = {"NO_COLOR=1"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const std::string progress = run.Out.substr(run.Out.find("Done!\n\n") + 7);
  EXPECT_EQ(progress,
            "Now Generating > TEXT\\USERS.LST\n"
            "Now Generating > TEXT\\A_USER.LST\n"
            "Now Generating > TEXT\\R_USER.LST\n"
            "Now Generating > TEXT\\A_PHONE.LST\n"
            "Now Generating > TEXT\\R_PHONE.LST\n"
            "Now Generating > TEXT\\BIRTHDAY.ANS\n"
            "Now Generating > TEXT\\BIRTHDAY.ASC\n"
            "Now Generating TEXT\\BULLETA.ANS\n"
            "Now Generating TEXT\\BULLETA.ASC\n"
            "Scanning for 2 records in 1 Cities !\n"
            "Scanning Users......\n"
            "Now Generating > TEXT\\BULLET9.ANS\n"
            "Now Generating > TEXT\\BULLET9.ASC\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"),
            "A_PHONE.LST A_USER.LST BIRTHDAY.ANS BIRTHDAY.ASC BULLET9.ANS BULLET9.ASC BULLETA.ANS "
            "BULLETA.ASC R_PHONE.LST R_USER.LST USERS.LST");

  // The table: no records 0 and 1, no deleted caller, no one at level 250.
  EXPECT_EQ(
      bbs.Read("TEXT/USERS.LST"),
      "               |12The complete user listing for The Test Board\r\n"
      " |16|11\xDA" +
          std::string(24, '\xC4') + "\xC2" + std::string(29, '\xC4') + "\xC2" +
          std::string(5, '\xC4') + "\xC2" + std::string(9, '\xC4') +
          "\xBF\r\n"
          " |16|11\xB3 User Name              \xB3 Calling from                \xB3 Sex \xB3 "
          "Last on \xB3\r\n"
          " |16|11\xC0" +
          std::string(24, '\xC4') + "\xC1" + std::string(29, '\xC4') + "\xC1" +
          std::string(5, '\xC4') + "\xC1" + std::string(9, '\xC4') +
          "\xD9\r\n"
          "   |10Lurker                   |11Peoria, IL                     |09m  |13  03/06/25\r\n"
          "   |10ZOE                      |11Urbana, IL                     |09F  |13  03/06/25\r\n"
          "   |10Zed                      |11Springfield, IL                |09M  |13  03/06/25\r\n"
          "   |10adam                     |11Springfield, IL                |09M  |13  "
          "03/06/25\r\n");

  const std::string indent(38, ' ');
  const std::string rule(68, '-');
  EXPECT_EQ(bbs.Read("TEXT/R_USER.LST"),
            "Adam Ant                              ad Elm St\r\n" + indent + "Springfield, IL\r\n" +
                indent + "62701\r\n" + indent + "217-555-0101\r\n" + rule +
                "\r\n"
                "Hal Brennan                           Lu Elm St\r\n" +
                indent + "Peoria, IL\r\n" + indent + "62701\r\n" + indent + "\r\n" + rule +
                "\r\n"
                "Zachary Eldon                         Ze Elm St\r\n" +
                indent + "Springfield, IL\r\n" + indent + "62701\r\n" + indent +
                "217-555-0101\r\n" + rule +
                "\r\n"
                "Zoe Black                             ZO Elm St\r\n" +
                indent + "Urbana, IL\r\n" + indent + "62701\r\n" + indent + "217-555-0199\r\n" +
                rule + "\r\n");

  // PH- starts from the order USER+ left: adam before Zed on their shared number.
  EXPECT_EQ(bbs.Read("TEXT/A_PHONE.LST"),
            "ZOE                                   217-555-0199\r\n"
            "adam                                  217-555-0101\r\n"
            "Zed                                   217-555-0101 <- Duplicate\r\n"
            "Lurker                                \r\n");
  EXPECT_EQ(bbs.Read("TEXT/R_PHONE.LST"),
            "Zoe Black                             217-555-0199\r\n"
            "Adam Ant                              217-555-0101\r\n"
            "Zachary Eldon                         217-555-0101 <- Duplicate\r\n"
            "Hal Brennan                           \r\n");

  // Record 1 counts for birthdays, whatever its level; 3/7/70 is not 03/07.
  const std::string birthdays = "                      Sysop\r\n                      adam\r\n";
  EXPECT_EQ(bbs.Read("TEXT/BIRTHDAY.ASC"), kBirthdayPlainPicture + birthdays);
  EXPECT_EQ(bbs.Read("TEXT/BIRTHDAY.ANS"), kBirthdayAnsiPicture + birthdays + "\x1B[0m\r\n");

  // The level-250 caller counts here; the lower-case m does not.
  EXPECT_EQ(bbs.Read("TEXT/BULLETA.ASC"), "Male to Female Comparison on The Test Board\r\n" +
                                              kRule76 +
                                              "\r\n"
                                              "\r\n"
                                              "\r\n"
                                              "Number of BBS Users > 4\r\n"
                                              "\r\n"
                                              "\r\n"
                                              "\r\n"
                                              "Number of Male Users > 2 ( 50 % ) \r\n"
                                              "\r\n"
                                              "\r\n"
                                              "\r\n"
                                              "Number of Female Users > 2 ( 50 % ) \r\n"
                                              "\r\n" +
                                              kRule76 +
                                              "\r\n"
                                              "The Male/Female Ratio is 1 to 1 !\r\n"
                                              "The Female/Male Ratio is 1 to 1 !\r\n");

  EXPECT_EQ(bbs.Read("TEXT/BULLET9.ASC"),
            "Number of Users per Phone Prefix on The Test Board\r\n" + kRule71 +
                "\r\n"
                "555 > \xDB\xB2 3\r\n"
                "556 > \xB2 1\r\n"
                "                                  Total for North =    4  (80.00 %)\r\n" +
                kRule71 +
                "\r\n"
                "Number of Users Accounted For  > 4\r\n"
                "Number of Users Not Found      > 1\r\n"
                "Total Number of Users on BBS   > 5\r\n"
                "\xDB = 2 Users  \xB2 = 1 User\r\n");
  EXPECT_EQ(
      bbs.Read("TEXT/BULLET9.ANS"),
      "\x1B[31;40;1mNumber of Users per Phone Prefix on The Test Board\r\n"
      "\x1B[36;40;1m" +
          kRule71 +
          "\r\n"
          "\x1B[33;40;1m555\x1B[34;40;1m > \x1B[32;40;1m\xDB\xB2 3\r\n"
          "\x1B[33;40;1m556\x1B[34;40;1m > \x1B[37;40;1m\xB2 1\r\n"
          "                                  \x1B[36;40;1mTotal for North =    4  (80.00 %)\r\n"
          "\x1B[36;40;1m" +
          kRule71 +
          "\r\n"
          "\x1B[35;40;1mNumber of Users Accounted For  > 4\r\n"
          "Number of Users Not Found      > 1\r\n"
          "Total Number of Users on BBS   > 5\r\n"
          "\x1B[0m\r\n"
          "\xDB = 2 Users  \xB2 = 1 User\r\n");
}

TEST(UserListsProgram, EarlierWordDecidesTiesInLowerCaseToo) {
  // After USERS (by name) Zed stands before adam on their shared number.
  const ListingBbs bbs;
  const ProgramResult run = bbs.Run({"users", "ph-"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(bbs.Read("TEXT/A_PHONE.LST"),
            "ZOE                                   217-555-0199\r\n"
            "Zed                                   217-555-0101\r\n"
            "adam                                  217-555-0101 <- Duplicate\r\n"
            "Lurker                                \r\n");
}

TEST(UserListsProgram, WithoutNumsCfgTheRunGoesOn) {
  const ListingBbs bbs;
  std::filesystem::remove(bbs.Dir().Path() / "NUMS.CFG");
  bbs.Dir().WriteFile("TEXT/BULLET9.ASC", "last week's\r\n");
  const ProgramResult run =
      bbs.Run(ProgramCall{.Words = {"NUMS", "SEX"}, .Environment = {"NO_COLOR=1"}});
  // SEX still runs; the exit status tells that NUMS did not.
  ASSERT_EQ(run.ExitCode, 1) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_NE(run.Out.find("Done!\n\nCannot Find NUMS.CFG....\nNow Generating TEXT\\BULLETA.ANS\n"),
            std::string::npos)
      << run.Out;
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "BULLET9.ASC BULLETA.ANS BULLETA.ASC");
  EXPECT_EQ(bbs.Read("TEXT/BULLET9.ASC"), "last week's\r\n");
}

TEST(UserListsProgram, MissingUserFileIsRuntimeErrorTwo) {
  const ListingBbs bbs;
  std::filesystem::remove(bbs.Dir().Path() / "DATA/USERS.DAT");
  const ProgramResult run = bbs.Run({"BDAY", "SEX", "NUMS", "USERS"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Err.rfind("Runtime error 2 at ", 0), 0U) << run.Err;
  EXPECT_NE(run.Err.find("USERS.DAT"), std::string::npos) << run.Err;
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
}

}  // namespace
}  // namespace vosket::testing
