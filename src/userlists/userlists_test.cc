#include "userlists/userlists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/process/run_error.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"
#include "words/word_context.h"

namespace vosket {
namespace {

UserSummary Summary(const std::string& name, const std::string& realName,
                    const std::string& phone) {
  UserSummary user;
  user.Name = name;
  user.RealName = realName;
  user.Phone = phone;
  return user;
}

UserRecord Record(std::string_view name, std::string_view phone, std::string_view birthDate,
                  char sex, bool deleted = false) {
  UserRecord record;
  record.SetName(name);
  record.SetPhone(phone);
  record.SetBirthDate(birthDate);
  record.SetSex(sex);
  record.SetDeleted(deleted);
  return record;
}

// A bulletin directory TEXT\ and USERS.DAT in DATA\ under a fresh current directory.
struct WordFixture {
  WordFixture() {
    Config.ForegroundColour = "11";
    Config.BackgroundColour = "16";
    Config.PhoneNumbersBulletin = "PREFIXES";
    Config.MaleFemaleBulletin = "GENDERS";
    std::filesystem::create_directory(Directory.Path() / "TEXT");
    Directory.WriteFile("DATA/USERS.DAT",
                        testing::RecordFileBytes(std::vector<UserRecord>{
                            Record("TEMPLATE", "217-555-0000", "03/07/00", 'M'),
                            Record("Sysop", "217-555-0001", "03/07/61", 'F'),
                            Record("Night Owl", "217-555-0101", "03/07/70", 'M'),
                            Record("Byte Bandit", "217-556-0100", "3/7/70", 'F'),
                            Record("Gone Fishin", "217-555-0102", "03/07/63", 'M', true),
                        }));
  }

  WordContext Context() {
    return WordContext{Screen, Config, DataDirectory, BulletinDirectory, BbsName, 5, Table, Top};
  }

  testing::TempDirectory Directory{true};
  UtilityConfig Config;
  std::string DataDirectory = "DATA\\";
  std::string BulletinDirectory = "TEXT\\";
  std::string BbsName = "The Test Board";
  UserTable Table;
  TopFifteenTable Top;
  MemoryConsole Screen;
};

std::vector<std::string> Names(const UserTable& table) {
  std::vector<std::string> names;
  for (const UserSummary& user : table) names.push_back(user.Name.Text());
  return names;
}

TEST(RunUserListWord, EachWordSortsAndWritesItsList) {
  const struct {
    std::string_view word;
    std::string file;
    int colour;
    std::vector<std::string> order;
  } cases[] = {
      {"USERS", "USERS.LST", 3, {"", "Lurker", "ZOE", "Zed", "adam"}},
      {"USER-", "A_USER.LST", 3, {"", "Lurker", "ZOE", "Zed", "adam"}},
      {"USER+", "R_USER.LST", 3, {"Zed", "adam", "Lurker", "ZOE", ""}},
      {"PH-", "A_PHONE.LST", 1, {"adam", "Zed", "", "ZOE", "Lurker"}},
      {"PH+", "R_PHONE.LST", 1, {"adam", "Zed", "", "ZOE", "Lurker"}},
  };
  for (const auto& c : cases) {
    WordFixture fixture;
    fixture.Table =
        UserTable{Summary("adam", "Adam Ant", "817-555-0100"),
                  Summary("ZOE", "Zoe Black", "214-555-0100"), Summary("Lurker", "Hal Brennan", ""),
                  Summary("Zed", "", "503-224-0958"), Summary("", "Zoe Brown", "503-224-0958")};
    WordContext context = fixture.Context();
    RunUserListWord(context, c.word);
    EXPECT_EQ(Names(fixture.Table), c.order) << c.word;
    EXPECT_EQ(fixture.Screen.Transcript(),
              "{" + std::to_string(c.colour) + "}Now Generating > TEXT\\" + c.file + "\n");
    EXPECT_EQ(fixture.Directory.ListNames("TEXT"), c.file);
  }
}

TEST(RunUserListWord, PhoneListsMarkRepeatsAndPutEmptyNumbersLast) {
  WordFixture fixture;
  fixture.Table = UserTable{
      Summary("Lurker", "Hal Brennan", ""), Summary("adam", "Adam Ant", "214-555-0100"),
      Summary("Zero Cool", "Dustin Park", ""), Summary("ZOE", "Zoe Black", "817-555-0100"),
      Summary("Rusty", "Russell Kane", "214-555-0100")};
  WordContext context = fixture.Context();
  RunUserListWord(context, "PH-");
  EXPECT_EQ(fixture.Directory.ReadFile("TEXT/A_PHONE.LST"),
            "ZOE                                   817-555-0100\r\n"
            "adam                                  214-555-0100\r\n"
            "Rusty                                 214-555-0100 <- Duplicate\r\n"
            "Lurker                                \r\n"
            "Zero Cool                              <- Duplicate\r\n");
}

TEST(RunUserListWord, OrderLeftByOneWordDecidesTiesOfTheNext) {
  // Equal numbers stand as USERS left them (by name) under PH-, and PH+
  // keeps that order among them again.
  WordFixture fixture;
  fixture.Table = UserTable{Summary("Nova", "Tessa Grant", "503-362-1187"),
                            Summary("Echo", "Ivan Sokolov", "503-362-1187"),
                            Summary("Rusty", "Russell Kane", "503-362-1187"),
                            Summary("Bluebird", "Grace Lam", "206-782-1136")};
  WordContext context = fixture.Context();
  RunUserListWord(context, "USERS");
  RunUserListWord(context, "PH-");
  EXPECT_EQ(Names(fixture.Table), (std::vector<std::string>{"Echo", "Nova", "Rusty", "Bluebird"}));
  RunUserListWord(context, "PH+");
  EXPECT_EQ(fixture.Directory.ReadFile("TEXT/R_PHONE.LST"),
            "Ivan Sokolov                          503-362-1187\r\n"
            "Tessa Grant                           503-362-1187 <- Duplicate\r\n"
            "Russell Kane                          503-362-1187 <- Duplicate\r\n"
            "Grace Lam                             206-782-1136\r\n");
}

TEST(RunUserListWord, MissingBulletinDirectoryStopsTheRun) {
  WordFixture fixture;
  fixture.BulletinDirectory = "NOWHERE\\";
  WordContext context = fixture.Context();
  EXPECT_EQ(testing::ErrorOf([&] { RunUserListWord(context, "USERS"); }).Code,
            dos_error::kPathNotFound);
}

TEST(RunBirthdayWord, TodaysUsersFromTheUserFile) {
  WordFixture fixture;
  const testing::ScopedEnvironment timeZone("TZ", "UTC");
  const testing::ScopedEnvironment now("SOURCE_DATE_EPOCH", "1741348800");  // 7 March 2025, noon
  WordContext context = fixture.Context();
  RunBirthdayWord(context, "BDAY");
  EXPECT_EQ(fixture.Screen.Transcript(),
            "{3}Now Generating > TEXT\\BIRTHDAY.ANS\n{3}Now Generating > TEXT\\BIRTHDAY.ASC\n");
  EXPECT_EQ(fixture.Directory.ListNames("TEXT"), "BIRTHDAY.ANS BIRTHDAY.ASC");
  const std::string names =
      "                      Sysop\r\n"
      "                      Night Owl\r\n";
  const std::string text = fixture.Directory.ReadFile("TEXT/BIRTHDAY.ASC").value_or("");
  EXPECT_EQ(text.substr(text.size() - names.size()), names);
  const std::string ansi = fixture.Directory.ReadFile("TEXT/BIRTHDAY.ANS").value_or("");
  EXPECT_EQ(ansi.substr(ansi.size() - names.size() - 6), names + "\x1B[0m\r\n");
}

TEST(RunBirthdayWord, MissingUserFileStopsTheRunBeforeAnyFile) {
  WordFixture fixture;
  std::filesystem::remove(fixture.Directory.Path() / "DATA/USERS.DAT");
  WordContext context = fixture.Context();
  EXPECT_EQ(testing::ErrorOf([&] { RunBirthdayWord(context, "BDAY"); }).Code,
            dos_error::kFileNotFound);
  EXPECT_EQ(fixture.Directory.ListNames("TEXT"), "");
}

TEST(RunGenderWord, CountsTheUserFileAndWritesBothFiles) {
  WordFixture fixture;
  WordContext context = fixture.Context();
  RunGenderWord(context, "SEX");
  EXPECT_EQ(fixture.Screen.Transcript(),
            "{10}Now Generating TEXT\\GENDERS.ANS\n{10}Now Generating TEXT\\GENDERS.ASC\n");
  EXPECT_EQ(fixture.Directory.ListNames("TEXT"), "GENDERS.ANS GENDERS.ASC");
  const std::string text = fixture.Directory.ReadFile("TEXT/GENDERS.ASC").value_or("");
  EXPECT_NE(text.find("Number of BBS Users > 2\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Number of Male Users > 1 ( 50 % ) \r\n"), std::string::npos) << text;
}

TEST(RunGenderWord, MissingUserFileStopsTheRun) {
  WordFixture fixture;
  std::filesystem::remove(fixture.Directory.Path() / "DATA/USERS.DAT");
  WordContext context = fixture.Context();
  EXPECT_EQ(testing::ErrorOf([&] { RunGenderWord(context, "SEX"); }).Code,
            dos_error::kFileNotFound);
  EXPECT_EQ(fixture.Directory.ListNames("TEXT"), "");
}

TEST(RunPhonePrefixWord, WithoutNumsCfgNoFileIsTouched) {
  WordFixture fixture;
  fixture.Directory.WriteFile("TEXT/PREFIXES.ANS", "yesterday");
  WordContext context = fixture.Context();
  RunPhonePrefixWord(context, "NUMS");
  EXPECT_EQ(fixture.Screen.Transcript(), "{CLS}{4}Cannot Find NUMS.CFG....\n");
  EXPECT_EQ(fixture.Directory.ListNames("TEXT"), "PREFIXES.ANS");
  EXPECT_EQ(fixture.Directory.ReadFile("TEXT/PREFIXES.ANS"), "yesterday");
}

TEST(RunPhonePrefixWord, CountsAgainstNumsCfgOfTheCurrentDirectory) {
  WordFixture fixture;
  fixture.Directory.WriteFile("NUMS.CFG", "555\r\n556\r\n*North\r\n");
  WordContext context = fixture.Context();
  RunPhonePrefixWord(context, "NUMS");
  EXPECT_EQ(fixture.Screen.Transcript(),
            "{CLS}Scanning for 2 records in 1 Cities !\n"
            "Scanning Users......\n"
            "{14}Now Generating > TEXT\\PREFIXES.ANS\n"
            "{14}Now Generating > TEXT\\PREFIXES.ASC\n");
  EXPECT_EQ(fixture.Directory.ReadFile("TEXT/PREFIXES.ASC"),
            "Number of Users per Phone Prefix on The Test Board\r\n" + std::string(71, '-') +
                "\r\n"
                "555 > \xB2 1\r\n"
                "556 > \xB2 1\r\n"
                "                                  Total for North =    2  (100.00 %)\r\n" +
                std::string(71, '-') +
                "\r\n"
                "Number of Users Accounted For  > 2\r\n"
                "Number of Users Not Found      > 0\r\n"
                "Total Number of Users on BBS   > 2\r\n"
                "\xDB = 2 Users  \xB2 = 1 User\r\n");
}

TEST(RunPhonePrefixWord, SaysHowManyLinesBeyondFiftyWereIgnored) {
  const struct {
    int lines;
    std::string message;
  } cases[] = {
      {51, "{4}NUMS.CFG holds more than 50 lines: the last 1 line was ignored!\n"},
      {57, "{4}NUMS.CFG holds more than 50 lines: the last 7 lines were ignored!\n"},
  };
  for (const auto& c : cases) {
    WordFixture fixture;
    std::string cfg;
    for (int line = 0; line < c.lines; ++line) cfg += line % 10 == 9 ? "*Town\r\n" : "555\r\n";
    fixture.Directory.WriteFile("NUMS.CFG", cfg);
    WordContext context = fixture.Context();
    RunPhonePrefixWord(context, "NUMS");
    EXPECT_EQ(fixture.Screen.Transcript(),
              "{CLS}Scanning for 45 records in 5 Cities !\n"
              "Scanning Users......\n" +
                  c.message +
                  "{14}Now Generating > TEXT\\PREFIXES.ANS\n"
                  "{14}Now Generating > TEXT\\PREFIXES.ASC\n");
    EXPECT_EQ(fixture.Directory.ListNames("TEXT"), "PREFIXES.ANS PREFIXES.ASC");
  }
}

TEST(RunPhonePrefixWord, MissingUserFileStopsTheRun) {
  WordFixture fixture;
  fixture.Directory.WriteFile("NUMS.CFG", "555\r\n");
  std::filesystem::remove(fixture.Directory.Path() / "DATA/USERS.DAT");
  WordContext context = fixture.Context();
  EXPECT_EQ(testing::ErrorOf([&] { RunPhonePrefixWord(context, "NUMS"); }).Code,
            dos_error::kFileNotFound);
  EXPECT_EQ(fixture.Directory.ListNames("TEXT"), "");
}

}  // namespace
}  // namespace vosket
