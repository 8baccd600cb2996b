#include "userlists/phone_prefix_bulletin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp437.h"
#include "userlists/prefix_table.h"

namespace vosket {
namespace {

// Has to match the rule length kept inside the screen code, which differs from that of the
// male/female bulletin.
const std::string kRule(71, '-');

// The number of users is given apart from the counts, so a table may account for fewer or more
// users than it claims to have. A text starting with an asterisk becomes a town's total row; the
// tests give it a count of 0 because the screen sums the rows above it instead.
PrefixTable TableOf(const std::vector<std::pair<std::string, std::int64_t>>& lines,
                    std::int64_t users) {
  PrefixTable table;
  for (const auto& [text, count] : lines) table.Lines.push_back({text, count});
  table.Users = users;
  return table;
}

struct Written {
  std::string Ansi;
  std::string Text;
};

// One screen is rendered twice, so both forms describe the same table.
Written Write(const PrefixTable& table) {
  const TwinScreen screen = PhonePrefixScreen(table, "The Test Board");
  return {screen.Bytes(ScreenForm::Ansi), screen.Bytes(ScreenForm::Plain)};
}

// Empty lines are kept, so indexes match the rows on screen. Bytes after the last line end would
// be dropped without notice.
std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
       start = end + 2, end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

// Rounding happens in hundredths of a percent: 1 of 32 gives (20000 + 32) / 64 = 313, printed as
// 3.13, and 1 of 65535 falls to 0. A part larger than the whole is not capped, and a whole of 0
// gives 0.00 instead of a division by zero.
TEST(ShareText, TwoDecimalsHalvesUp) {
  const struct {
    std::int64_t part, whole;
    std::string text;
  } cases[] = {{3, 10, "30.00"},        {1, 8, "12.50"}, {1, 3, "33.33"},    {2, 3, "66.67"},
               {1, 32, "3.13"},         {0, 7, "0.00"},  {7, 7, "100.00"},   {14, 7, "200.00"},
               {1, 0, "0.00"},          {0, 0, "0.00"},  {1, 65535, "0.00"}, {4, 65535, "0.01"},
               {65535, 65535, "100.00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ShareText(c.part, c.whole), c.text) << c.part << "/" << c.whole;
  }
}

// Two users make one full block and a single one a shaded block. The town's row adds both prefixes
// to 3 of 10 users, and its 6 characters, asterisk included, leave 40 - 6 = 34 blanks in front.
TEST(PhonePrefixScreen, TwoPrefixesOfATown) {
  // 217-555-0101, 217-555-0199 and 217-556-0100 among ten users.
  const Written written = Write(TableOf({{"555", 2}, {"556", 1}, {"*North", 0}}, 10));
  EXPECT_EQ(written.Ansi,
            Utf8ToCp437("\x1B[31;40;1mNumber of Users per Phone Prefix on The Test Board\r\n"
                        "\x1B[36;40;1m" +
                        kRule +
                        "\r\n"
                        "\x1B[33;40;1m555\x1B[34;40;1m > \x1B[32;40;1m█ 2\r\n"
                        "\x1B[33;40;1m556\x1B[34;40;1m > \x1B[37;40;1m▓ 1\r\n"
                        "                                  \x1B[36;40;1mTotal for North =    3  "
                        "(30.00 %)\r\n"
                        "\x1B[36;40;1m" +
                        kRule +
                        "\r\n"
                        "\x1B[35;40;1mNumber of Users Accounted For  > 3\r\n"
                        "Number of Users Not Found      > 7\r\n"
                        "Total Number of Users on BBS   > 10\r\n"
                        "\x1B[0m\r\n"
                        "█ = 2 Users  ▓ = 1 User\r\n"));
  // The colour reset before the legend takes up a line in the ANSI form only.
  EXPECT_EQ(written.Text,
            Utf8ToCp437("Number of Users per Phone Prefix on The Test Board\r\n" + kRule +
                        "\r\n"
                        "555 > █ 2\r\n"
                        "556 > ▓ 1\r\n"
                        "                                  Total for North =    3  (30.00 %)\r\n" +
                        kRule +
                        "\r\n"
                        "Number of Users Accounted For  > 3\r\n"
                        "Number of Users Not Found      > 7\r\n"
                        "Total Number of Users on BBS   > 10\r\n"
                        "█ = 2 Users  ▓ = 1 User\r\n"));
}

TEST(PhonePrefixScreen, RowsOfEveryKind) {
  // A trailing blank, an empty line and a prefix listed twice; a group with a
  // name of 38 characters, one of 39 and one of 40; users fewer than accounted.
  const std::string name38 = "A Town Whose Name Has Thirty-Eight Chr";
  // With its asterisk this name is exactly 40 characters long, the first length to get no blanks.
  // The name one shorter gets one blank, and the one longer must also get none instead of a
  // negative amount.
  const std::string name39 = "A Town Whose Name Has Thirty-Nine Chars";
  const std::string name40 = "A Town Whose Name Has Forty Characters!!";
  const Written written = Write(TableOf({{"555 ", 0},
                                         {"", 0},
                                         {"555", 5},
                                         {"*" + name38, 0},
                                         {"555", 5},
                                         {"*" + name39, 0},
                                         {"*" + name40, 0},
                                         {"*", 0},
                                         {"217", 2000}},
                                        8));
  // The group sum restarts after each town, so the second 555 gives 5 again and the next town 0.
  // The 217 row has no town after it and still counts as accounted for, which makes 5 + 5 + 2000 =
  // 2010 and leaves 8 - 2010 = -2002 not found.
  EXPECT_EQ(LinesOf(written.Text), (std::vector<std::string>{
                                       "Number of Users per Phone Prefix on The Test Board",
                                       kRule,
                                       "555  >  0",
                                       " >  0",
                                       "555 > \xDB\xDB\xB2 5",
                                       " Total for " + name38 + " =    5  (62.50 %)",
                                       "555 > \xDB\xDB\xB2 5",
                                       "Total for " + name39 + " =    5  (62.50 %)",
                                       "Total for " + name40 + " =    0  (0.00 %)",
                                       std::string(39, ' ') + "Total for  =    0  (0.00 %)",
                                       "217 > " + std::string(1000, '\xDB') + " 2000",
                                       kRule,
                                       "Number of Users Accounted For  > 2010",
                                       "Number of Users Not Found      > -2002",
                                       "Total Number of Users on BBS   > 8",
                                       "\xDB = 2 Users  \xB2 = 1 User",
                                   }));
  // The colours of the prefix rows alternate; the town rows leave them be.
  const std::vector<std::string> ansi = LinesOf(written.Ansi);
  // Index 2 is the first table row, after the header and its rule. A count of 0 draws no bar but
  // keeps the blank before the number.
  EXPECT_EQ(ansi[2], "\x1B[33;40;1m555 \x1B[34;40;1m > \x1B[32;40;1m 0");
  EXPECT_EQ(ansi[3], "\x1B[33;40;1m\x1B[34;40;1m > \x1B[37;40;1m 0");
  EXPECT_EQ(ansi[4], "\x1B[33;40;1m555\x1B[34;40;1m > \x1B[32;40;1m\xDB\xDB\xB2 5");
  EXPECT_EQ(ansi[5], " \x1B[36;40;1mTotal for " + name38 + " =    5  (62.50 %)");
  EXPECT_EQ(ansi[6], "\x1B[33;40;1m555\x1B[34;40;1m > \x1B[37;40;1m\xDB\xDB\xB2 5");
  EXPECT_EQ(ansi[7], "\x1B[36;40;1mTotal for " + name39 + " =    5  (62.50 %)");
  // Three town rows lie between this prefix and the one before it, yet the colour changes just
  // once.
  EXPECT_EQ(ansi[10],
            "\x1B[33;40;1m217\x1B[34;40;1m > \x1B[32;40;1m" + std::string(1000, '\xDB') + " 2000");
}

// Without rows the two rules stand directly below each other, and the closing lines and legend are
// still written.
TEST(PhonePrefixScreen, EmptyTable) {
  const Written written = Write(TableOf({}, 0));
  EXPECT_EQ(written.Text, Utf8ToCp437("Number of Users per Phone Prefix on The Test Board\r\n" +
                                      kRule + "\r\n" + kRule +
                                      "\r\n"
                                      "Number of Users Accounted For  > 0\r\n"
                                      "Number of Users Not Found      > 0\r\n"
                                      "Total Number of Users on BBS   > 0\r\n"
                                      "█ = 2 Users  ▓ = 1 User\r\n"));
}

// After a pause the line counter restarts at 1 and not at 0, so later pages hold 19 data lines.
// The closing rule counts as one as well: 19 prefixes make 20 data lines, and the pause then comes
// after the rule.
TEST(PhonePrefixScreen, PausesAfterTheTwentiethAndEveryNineteenthDataLine) {
  // Data lines are the rows and the closing rule; the header and closing
  // lines are not counted.
  const struct {
    std::size_t prefixes;
    std::vector<std::size_t> pausesAfter;  // data line numbers
  } cases[] = {{18, {}}, {19, {20}}, {25, {20}}, {37, {20}}, {38, {20, 39}}, {57, {20, 39, 58}}};
  for (const auto& c : cases) {
    // Every fifth row is a town's total, so both kinds of row are seen to advance the counter.
    std::vector<std::pair<std::string, std::int64_t>> lines;
    for (std::size_t i = 0; i < c.prefixes; ++i)
      lines.emplace_back(i % 5 == 4 ? "*Town" : "555", 0);
    const Written written = Write(TableOf(lines, 1));
    // The pause has to fall in the same place in both forms.
    for (const std::string* bytes : {&written.Ansi, &written.Text}) {
      const std::vector<std::string> all = LinesOf(*bytes);
      std::vector<std::size_t> found;
      std::size_t dataLine = 0;
      // Starts behind the header and its rule, which are not data lines.
      for (std::size_t i = 2; i < all.size(); ++i) {
        if (all[i] == "%PA") {
          found.push_back(dataLine);
        } else if (dataLine <= c.prefixes) {
          // Counting stops at one more than the number of rows, the closing rule, so the lines
          // below it do not move the recorded position.
          ++dataLine;
        }
      }
      EXPECT_EQ(found, c.pausesAfter) << c.prefixes << " lines";
    }
  }
}

}  // namespace
}  // namespace vosket
