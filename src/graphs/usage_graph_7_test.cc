/*
 * Checks the seven-day graph first as whole screens, then through its helpers. A sample week with
 * percentages on and near the band edges feeds the two full comparisons, where kChart gives the
 * chart as letters and Cells turns them into the bytes of either form. A further test strips the
 * sequences from the ANSI bytes and compares the rest with the text form in slices of 80, since
 * the rows have no line ends between them. The last tests call ChooseCell, TotalCell and
 * WithoutPipeCodes directly at their limits.
 */
#include "graphs/usage_graph_7.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>

namespace vosket {
namespace {

HistoryRecord Day(std::string_view date, std::uint16_t minutes) {
  HistoryRecord record;
  record.SetDate(date);
  record.SetUsageMinutes(minutes);
  return record;
}

// 5.2, 12.5, 100.0, 0.0, 10.0, 55.0 and 99.93 per cent.
const std::array<HistoryRecord, kWeekDays> kWeek = {
    Day("03/01/95", 75),  Day("03/02/95", 180), Day("03/03/95", 1440), Day("03/04/95", 0),
    Day("03/05/95", 144), Day("03/06/95", 792), Day("03/07/95", 1439),
};

// The array converts to the fixed-extent span only at a length of kWeekDays, so a week of another
// length does not compile.
std::string Written(ScreenForm form, const std::array<HistoryRecord, kWeekDays>& week,
                    std::string_view bbsName) {
  return UsageGraph7Screen(week, bbsName).Bytes(form);
}

std::string Line(std::size_t count) { return std::string(count, '\xC4'); }

// Each cell covers ten screen columns, seven of the day's column and three of gap. The ANSI
// versions change colour partway, which adds bytes but no width.
const std::string kTextCap = "\xDA\xC4\xC4\xC4\xC4\xC4\xBF   ";
const std::string kTextBody = "\xB3     \xB3   ";
const std::string kAnsiCap = "\x1B[30m\xDA\xC4\xC4\xC4\xC4\xC4\x1B[1;37m\xBF   ";
const std::string kAnsiBody = "\x1B[1;30m\xB3     \x1B[37m\xB3   ";
const std::string kEmpty = "          ";

/// The seven cells of a chart row, C cap, B body, E empty.
std::string Cells(std::string_view kinds, ScreenForm form) {
  std::string cells;
  for (const char kind : kinds) {
    if (kind == 'C') cells += form == ScreenForm::Ansi ? kAnsiCap : kTextCap;
    if (kind == 'B') cells += form == ScreenForm::Ansi ? kAnsiBody : kTextBody;
    if (kind == 'E') cells += kEmpty;
  }
  return cells;
}

// The columns of kWeek from the row of 100% down to the row of 0%.
constexpr std::string_view kChart[] = {"EECEEEC", "EEBEEEC", "EEBEEEB", "EEBEEEB",
                                       "EEBEEEB", "EEBEECB", "EEBEEBB", "EEBEEBB",
                                       "EEBEEBB", "ECBECBB", "CBBCBBB"};
constexpr std::string_view kLevels[] = {"100", "90", "80", "70", "60", "50",
                                        "40",  "30", "20", "10", "0"};

TEST(UsageGraph7, TextFormIsNineteenRowsOfEightyColumns) {
  std::string expected;
  expected += "\xDA" + Line(78) + "\xBF";
  // The title text has 35 characters and the name 14; 29 blanks bring the name up to its 43, and
  // the two edges make 80.
  expected +=
      "\xB3Percent Usage for the Last Week on The Test Board" + std::string(29, ' ') + "\xB3";
  expected += "\xB3\xC4\xC4\xC4\xC4\xC4\xC2" + Line(72) + "\xB3";
  expected +=
      "\xB3Total\xB3  "
      "5.2       "
      "12.5      "
      "100.0     "
      "0.0       "
      "10.0      "
      "55.0      "
      "99.9      "
      "\xB3";
  // The scale is always five characters wide: " 100%", then "  90%" and so on, and "   0%". The
  // first and last rows are written apart from the loop because their blanks differ.
  expected += "\xB3 100%\xB3 " + Cells(kChart[0], ScreenForm::Plain) + " \xB3";
  for (std::size_t row = 1; row < 10; ++row) {
    expected += "\xB3  " + std::string(kLevels[row]) + "%\xB3 " +
                Cells(kChart[row], ScreenForm::Plain) + " \xB3";
  }
  expected += "\xB3   0%\xB3 " + Cells(kChart[10], ScreenForm::Plain) + " \xB3";
  expected += "\xB3 *** \xB3 ";
  // Six feet carry a gap of three blanks. The seventh has none of its own, and the right edge
  // supplies four blanks before the frame.
  for (int i = 0; i < 6; ++i) expected += "\xC0\xC4\xC4\xC4\xC4\xC4\xD9   ";
  expected += "\xC0\xC4\xC4\xC4\xC4\xC4\xD9    \xB3";
  expected += "\xB3\xC4\xC4\xC4\xC4\xC4\xC5" + Line(72) + "\xB3";
  expected +=
      "\xB3 Date\xB3  "
      "03/01     03/02     03/03     03/04     03/05     03/06     03/07     "
      "\xB3";
  expected += "\xC0" + Line(78) + "\xD9";

  // The name holds two pipe codes. Padding has to count the 14 characters left after they are
  // removed, or the title row would come out six columns short.
  const std::string text = Written(ScreenForm::Plain, kWeek, "|04The |15Test Board");
  EXPECT_EQ(text, expected);
  EXPECT_EQ(text.size(), 19U * 80U);
}

TEST(UsageGraph7, AnsiForm) {
  std::string expected;
  expected += "\x1B[40m\x1B[2J\x1B[0;1;30;47m\xDA" + Line(78) + "\x1B[37m\xBF";
  expected += "\x1B[30m\xB3\x1B[0;31;47mPercent Usage for the Last Week on The Test Board" +
              std::string(29, ' ') + "\x1B[1;37m\xB3";
  expected += "\x1B[30m\xB3\x1B[0;34;47m\xC4\xC4\xC4\xC4\xC4\xC2" + Line(72) + "\x1B[1;37m\xB3";
  expected +=
      "\x1B[30m\xB3\x1B[0;35;47mTotal\x1B[34m\xB3  "
      "\x1B[31m5.2       "
      "\x1B[31m12.5      "
      "\x1B[31m100.0     "
      "\x1B[31m0.0       "
      "\x1B[31m10.0      "
      "\x1B[31m55.0      "
      "\x1B[31m99.9      "
      "\x1B[1;37m\xB3";
  // Nothing stands between the first two colour sequences here, because the top row has an empty
  // lead and carries its blank with the number.
  expected += "\x1B[30m\xB3\x1B[0;35;47m\x1B[0;34;47m 100\x1B[35m%\x1B[34m\xB3 " +
              Cells(kChart[0], ScreenForm::Ansi) + "\x1B[1;37m \xB3";
  // Unlike the text test, this loop can include the row of 0%: lead and number are separate here,
  // so padding "0" to two characters is enough.
  for (std::size_t row = 1; row < 11; ++row) {
    const std::string level = row == 10 ? " 0" : std::string(kLevels[row]);
    expected += "\x1B[30m\xB3\x1B[0;35;47m  \x1B[0;34;47m" + level + "\x1B[35m%\x1B[34m\xB3 " +
                Cells(kChart[row], ScreenForm::Ansi) + "\x1B[1;37m \xB3";
  }
  expected += "\x1B[30m\xB3\x1B[0;35;47m\x1B[0;34;47m *** \x1B[34m\xB3 ";
  for (int i = 0; i < 6; ++i) expected += "\x1B[30m\xC0\x1B[1;37m\xC4\xC4\xC4\xC4\xC4\xD9   ";
  // Bright white is set a second time after the last foot, because the right edge sets its own
  // colour whatever came before.
  expected += "\x1B[30m\xC0\x1B[1;37m\xC4\xC4\xC4\xC4\xC4\xD9\x1B[1;37m    \xB3";
  expected += "\x1B[30m\xB3\x1B[0;34;47m\xC4\xC4\xC4\xC4\xC4\xC5" + Line(71) + "\x1B[1;37m \xB3";
  expected +=
      "\x1B[30m\xB3 \x1B[0;35;47mDate\x1B[34m\xB3  "
      "03/01     03/02     03/03     03/04     03/05     03/06     03/07     "
      "\x1B[1;37m\xB3";
  expected += "\x1B[30m\xC0\x1B[37m" + Line(78) + "\xD9\x1B[40m\x1B[0m";

  EXPECT_EQ(Written(ScreenForm::Ansi, kWeek, "|04The |15Test Board"), expected);
}

/// What a screen shows of an ANSI file: the bytes without their sequences.
std::string Visible(const std::string& ansi) {
  std::string shown;
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    // An escape is skipped up to its first letter, the "m" of "[1;37m" for example, and the step
    // of the for loop then passes that letter. Digits, semicolons and the bracket never reach the
    // result.
    if (ansi[i] != '\x1B') {
      shown += ansi[i];
      continue;
    }
    while (i < ansi.size() && !std::isalpha(static_cast<unsigned char>(ansi[i]))) ++i;
  }
  return shown;
}

TEST(UsageGraph7, BothFormsShowTheSameEightyColumnRows) {
  // A name of 40 characters and codes, and a week of the widest usual percentages.
  const std::array<HistoryRecord, kWeekDays> week = {
      Day("12/25/95", 1440), Day("12/26/95", 1439), Day("12/27/95", 143), Day("12/28/95", 14399),
      Day("12/29/95", 1),    Day("12/30/95", 720),  Day("12/31/95", 9999)};
  const std::string name = "|12" + std::string(37, 'N');
  // 14399 minutes print as 999.9, five characters, which still fits a ten-column cell. One minute
  // more would print 1000.0 and push every later row one column to the right.
  const std::string text = Written(ScreenForm::Plain, week, name);
  const std::string shown = Visible(Written(ScreenForm::Ansi, week, name));
  ASSERT_EQ(text.size(), 19U * 80U);
  ASSERT_EQ(shown.size(), 19U * 80U);
  // The size alone would not show a stray line end, and one would shift the slices below.
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  for (std::size_t row = 0; row < 19; ++row) {
    std::string expected = text.substr(row * 80, 80);
    // The ANSI form ends the rule above the dates a column early.
    if (row == 16) expected.replace(78, 1, " ");
    EXPECT_EQ(shown.substr(row * 80, 80), expected) << "row " << row + 1;
  }
}

// 99.93 is the one case with two caps: it is above 99.9, so the row of 100 caps it, yet below 100,
// so the row of 90 does too. At 100.0 the row of 90 is already body. 10.0 belongs to the band it
// opens, with its cap in the row of 10 and body in the row of 0.
TEST(UsageGraph7, CellOfEachRowForADay) {
  const struct {
    double percent;
    std::string_view column;  // rows 100, 90 ... 10, 0
  } cases[] = {
      {0.0, "..........C"},  {9.9, "..........C"},   {10.0, ".........CB"},  {55.0, ".....CBBBBB"},
      {99.9, ".CBBBBBBBBB"}, {99.93, "CCBBBBBBBBB"}, {100.0, "CBBBBBBBBBB"}, {150.0, "CBBBBBBBBBB"},
  };
  for (const auto& c : cases) {
    std::string column;
    for (int level = 100; level >= 0; level -= 10) {
      const ChartCell cell = ChooseCell(level, c.percent);
      column += cell == ChartCell::CapCell ? 'C' : cell == ChartCell::BodyCell ? 'B' : '.';
    }
    EXPECT_EQ(column, c.column) << c.percent;
  }
}

// "1000.0" has six characters and keeps five blanks, so its cell is eleven columns wide.
TEST(UsageGraph7, TotalCellIsTenColumnsByItsPrintedText) {
  const struct {
    double percent;
    std::string cell;
  } cases[] = {
      {5.2, "5.2       "},
      {12.5, "12.5      "},
      {100.0, "100.0     "},
      // Printed 10.0 and 100.0: the blanks follow the text, not the value.
      {9.95, "10.0      "},
      {99.95, "100.0     "},
      {1000.0, "1000.0     "},
  };
  for (const auto& c : cases) EXPECT_EQ(TotalCell(c.percent), c.cell) << c.percent;
}

// Each bar takes the next two characters with it, whatever they are. In "|04|15The Board" the
// second code starts right where the first ends. A code cut off by the end of the name drops what
// is there, so "Half|1" loses its "1" and a final bar simply disappears.
TEST(UsageGraph7, PipeCodesLeaveTheTitle) {
  const struct {
    std::string_view name;
    std::string kept;
  } cases[] = {
      {"The Test Board", "The Test Board"},
      {"|04|15The Board", "The Board"},
      {"Night|09 Owl", "Night Owl"},
      {"Ends in a bar|", "Ends in a bar"},
      {"Half|1", "Half"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutPipeCodes(c.name), c.kept) << c.name;
}

}  // namespace
}  // namespace vosket
