#include "userlists/gender_bulletin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/files/files.h"
#include "platform/process/parallel_work.h"
#include "support/record_bytes_text.h"
#include "support/temp_directory.h"
#include "support/user_rows.h"
#include "text/cp437.h"

namespace vosket {
namespace {

const std::string kRule(76, '-');

struct Written {
  std::string Ansi;
  std::string Text;
};

Written Write(std::int64_t male, std::int64_t female) {
  const TwinScreen screen = GenderScreen(GenderCounts{male, female}, "The Test Board");
  return {screen.Bytes(ScreenForm::Ansi), screen.Bytes(ScreenForm::Plain)};
}

// The lines after the female count: the rule and ratio part of the text file.
std::string RatioPart(const std::string& text) {
  const std::size_t female = text.find("Number of Female Users");
  return text.substr(text.find("\r\n\r\n", female) + 4);
}

TEST(SharePercent, RoundsHalvesUp) {
  const struct {
    std::int64_t part, whole, share;
  } cases[] = {{120, 160, 75}, {40, 160, 25}, {2, 3, 67},  {1, 3, 33},
               {1, 8, 13},     {7, 8, 88},    {1, 20, 5},  {1, 1, 100},
               {0, 9, 0},      {1, 200, 1},   {1, 201, 0}, {65533, 65534, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(SharePercent(c.part, c.whole), c.share) << c.part << "/" << c.whole;
  }
}

TEST(GenderScreen, MoreMenThanWomen) {
  const Written written = Write(120, 40);
  EXPECT_EQ(written.Ansi,
            Utf8ToCp437("\x1B[?7h\x1B[40m\x1B[2J\x1B[0;1;33mMale to Female Comparison on "
                        "The Test Board\r\n"
                        "\x1B[36;1m" +
                        kRule +
                        "\r\n"
                        "\r\n"
                        "\x1B[35;1m▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓\r\n"
                        "\x1B[32;1mNumber of BBS Users > \x1B[33m160\r\n"
                        "\r\n"
                        "\r\n"
                        "\x1B[34m▓▓▓▓▓▓▓▓▓▓▓▓\r\n"
                        "\x1B[32;1mNumber of Male Users > \x1B[33m120\x1B[32;1m ( \x1B[33m75"
                        "\x1B[31;1m % \x1B[32;1m) \r\n"
                        "\r\n"
                        "\r\n"
                        "\x1B[31;1m▓▓▓▓\r\n"
                        "\x1B[32;1mNumber of Female Users > \x1B[33m40\x1B[32;1m ( \x1B[33m25"
                        "\x1B[31;1m % \x1B[32;1m) \r\n"
                        "\r\n"
                        "\x1B[36;1m" +
                        kRule +
                        "\r\n"
                        "\x1B[33;1mThe Male/Female Ratio is \x1B[34;1;5m3\x1B[0;33;1m to "
                        "\x1B[34;1;5m1\x1B[0;33;1m !\r\n"
                        "\x1B[0m\r\n"));
  EXPECT_EQ(written.Text, Utf8ToCp437("Male to Female Comparison on The Test Board\r\n" + kRule +
                                      "\r\n"
                                      "\r\n"
                                      "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓\r\n"
                                      "Number of BBS Users > 160\r\n"
                                      "\r\n"
                                      "\r\n"
                                      "▓▓▓▓▓▓▓▓▓▓▓▓\r\n"
                                      "Number of Male Users > 120 ( 75 % ) \r\n"
                                      "\r\n"
                                      "\r\n"
                                      "▓▓▓▓\r\n"
                                      "Number of Female Users > 40 ( 25 % ) \r\n"
                                      "\r\n" +
                                      kRule +
                                      "\r\n"
                                      "The Male/Female Ratio is 3 to 1 !\r\n"));
}

TEST(GenderScreen, MoreWomenThanMenAndEqualCounts) {
  // The female/male line has no colour of its own in the ANSI file.
  const Written women = Write(40, 120);
  EXPECT_EQ(RatioPart(women.Text),
            "The Male/Female Ratio is 0 to 1 !\r\n"
            "The Female/Male Ratio is 3 to 1 !\r\n");
  EXPECT_NE(
      women.Ansi.find("\x1B[0;33;1m !\r\nThe Female/Male Ratio is \x1B[34;1;5m3\x1B[0;33;1m to "
                      "\x1B[34;1;5m1\x1B[0;33;1m !\r\n\x1B[0m\r\n"),
      std::string::npos);
  EXPECT_EQ(women.Ansi.find("\r\n\x1B[36;1m" + kRule + "\r\n\x1B[33;1m"), std::string::npos);

  EXPECT_EQ(RatioPart(Write(50, 50).Text), kRule +
                                               "\r\n"
                                               "The Male/Female Ratio is 1 to 1 !\r\n"
                                               "The Female/Male Ratio is 1 to 1 !\r\n");
}

TEST(GenderScreen, SharesAndBarsOfSmallCounts) {
  const struct {
    std::int64_t male, female;
    std::string maleLine, femaleLine, ratios;
  } cases[] = {
      {2, 1, "Number of Male Users > 2 ( 67 % ) ", "Number of Female Users > 1 ( 33 % ) ",
       kRule + "\r\nThe Male/Female Ratio is 2 to 1 !\r\n"},
      {1, 7, "Number of Male Users > 1 ( 13 % ) ", "Number of Female Users > 7 ( 88 % ) ",
       "The Male/Female Ratio is 0 to 1 !\r\nThe Female/Male Ratio is 7 to 1 !\r\n"},
      {1, 19, "Number of Male Users > 1 (  5 % ) ", "Number of Female Users > 19 ( 95 % ) ",
       "The Male/Female Ratio is 0 to 1 !\r\nThe Female/Male Ratio is 19 to 1 !\r\n"},
  };
  for (const auto& c : cases) {
    const std::string text = Write(c.male, c.female).Text;
    // Fewer than ten users of a kind give an empty bar line.
    EXPECT_NE(text.find("\r\n\r\n\r\n\r\n" + c.maleLine + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n" + c.femaleLine + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(RatioPart(text), c.ratios) << c.male << "/" << c.female;
  }
}

TEST(GenderScreen, SaysWhatCannotBeCompared) {
  // No women: the ratio of men to women cannot be formed.
  const Written men = Write(12, 0);
  EXPECT_EQ(RatioPart(men.Text), kRule + "\r\nNo female users to compare with!\r\n");
  EXPECT_NE(men.Text.find("Number of Female Users > 0 (  0 % ) "), std::string::npos);
  EXPECT_NE(men.Ansi.find("\r\n\x1B[33;1mNo female users to compare with!\r\n\x1B[0m\r\n"),
            std::string::npos);

  // No men: men to women is 0, women to men cannot be formed.
  EXPECT_EQ(RatioPart(Write(0, 3).Text),
            "The Male/Female Ratio is 0 to 1 !\r\nNo male users to compare with!\r\n");

  // Nobody: no share and no ratio.
  const Written nobody = Write(0, 0);
  EXPECT_EQ(nobody.Text, "Male to Female Comparison on The Test Board\r\n" + kRule +
                             "\r\n"
                             "\r\n"
                             "\r\n"
                             "Number of BBS Users > 0\r\n"
                             "\r\n"
                             "\r\n"
                             "\r\n"
                             "Number of Male Users > 0\r\n"
                             "\r\n"
                             "\r\n"
                             "\r\n"
                             "Number of Female Users > 0\r\n"
                             "\r\n" +
                             kRule +
                             "\r\n"
                             "No male or female users to compare!\r\n");
  EXPECT_NE(nobody.Ansi.find("\x1B[34m\r\n\x1B[32;1mNumber of Male Users > \x1B[33m0\r\n"),
            std::string::npos);
}

TEST(GenderScreen, ManyUsersMakeLongBarsAndWideNumbers) {
  const std::string text = Write(65530, 5).Text;
  EXPECT_NE(text.find("\r\n" + std::string(6553, '\xB2') + "\r\nNumber of BBS Users > 65535\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Number of Male Users > 65530 ( 100 % ) "), std::string::npos);
  EXPECT_NE(text.find("The Male/Female Ratio is 13106 to 1 !"), std::string::npos);
}

UserRecord Person(char sex, bool deleted = false) {
  UserRecord record;
  record.SetSex(sex);
  record.SetDeleted(deleted);
  record.SetSecurityLevel(255);
  return record;
}

TEST(CountGenders, FromRecordTwoOnLeavingOutDeletedAndOthers) {
  testing::TempDirectory directory(true);
  const std::vector<UserRecord> records = {Person('M'), Person('F'),       Person('M'),
                                           Person('F'), Person('F', true), Person('m'),
                                           Person(' '), Person('F'),       Person('\0')};
  directory.WriteFile("USERS.DAT", testing::RecordFileBytes(records));
  RecordFile users = RecordFile::Open("USERS.DAT", UserRecord::kSize);
  const GenderCounts counts = CountGenders(users);
  EXPECT_EQ(counts.Male, 1);
  EXPECT_EQ(counts.Female, 2);
}

TEST(CountGenders, SummedOverManyParts) {
  std::vector<UserRecord> records;
  GenderCounts expected;
  const std::string sexes = "MFMx";
  for (std::size_t n = 0; n < 600; ++n) {
    const char sex = sexes[n % sexes.size()];
    const bool deleted = n % 7 == 2;
    records.push_back(Person(sex, deleted));
    if (n < 2 || deleted) continue;
    if (sex == 'M') ++expected.Male;
    if (sex == 'F') ++expected.Female;
  }
  testing::TempDirectory directory(true);
  directory.WriteFile("USERS.DAT", testing::RecordFileBytes(records) + "partial");
  RecordFile users = RecordFile::Open("USERS.DAT", UserRecord::kSize);
  for (const unsigned threads : {1U, 8U}) {
    SetWorkThreads(threads);
    const GenderCounts counts = CountGenders(users);
    EXPECT_EQ(counts.Male, expected.Male) << threads;
    EXPECT_EQ(counts.Female, expected.Female) << threads;
  }
  SetWorkThreads(0);
}

// SEX at its turn counts what the run's pass counted and the users added
// since; of a file shorter than the pass found it, everyone anew.
TEST(CountGenders, ThoseThePassCountedAndTheUsersAddedSince) {
  std::vector<UserRecord> records;
  const std::string sexes = "MFFx";
  for (std::size_t n = 0; n < 500; ++n) records.push_back(Person(sexes[n % 4], n % 9 == 5));
  const auto counted = [&](std::size_t count) {
    GenderCounts expected;
    for (std::size_t n = 2; n < count; ++n) {
      if (records[n].Deleted()) continue;
      if (records[n].Sex() == 'M') ++expected.Male;
      if (records[n].Sex() == 'F') ++expected.Female;
    }
    return expected;
  };
  const struct {
    std::size_t passed, now;
    bool joined;
  } cases[] = {{300, 500, true}, {500, 500, true}, {2, 500, true}, {500, 300, false}};
  for (const unsigned threads : {1U, 8U}) {
    SetWorkThreads(threads);
    for (const auto& c : cases) {
      GenderScan pass;
      const auto turn = testing::PassThenTurn(
          pass, testing::FirstOf(records, c.passed), testing::FirstOf(records, c.now),
          [&](RecordFile& users) { return CountGenders(users, &pass); });
      EXPECT_EQ(turn.Given.Male, counted(c.now).Male) << c.passed << " " << c.now << " " << threads;
      EXPECT_EQ(turn.Given.Female, counted(c.now).Female) << c.passed << " " << c.now;
      if (c.joined) {
        EXPECT_EQ(turn.Read, (c.now - c.passed) * UserRecord::kSize) << c.passed;
      }
    }
  }
  SetWorkThreads(0);
}

}  // namespace
}  // namespace vosket
