/*
 * Pins the bytes of the fifteen-day usage graph in both forms, then its title count and the text
 * after a bar on their own. Records built by Day go through UsageGraph15Screen in Written, which
 * returns the bytes of one form for comparison with strings put together by hand. The record count
 * is passed apart from the rows, so the title can be tested without drawing a day.
 */
#include "graphs/usage_graph_15.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vosket {
namespace {

HistoryRecord Day(std::string_view date, std::uint16_t minutes) {
  HistoryRecord record;
  record.SetDate(date);
  record.SetUsageMinutes(minutes);
  record.SetDayCalls(999);  // not the usage graph's business
  return record;
}

UtilityConfig Pause(std::string flag) {
  UtilityConfig config;
  config.PauseFlag = std::move(flag);
  return config;
}

std::string Written(ScreenForm form, std::size_t recordCount,
                    const std::vector<HistoryRecord>& days, const UtilityConfig& config) {
  return UsageGraph15Screen(recordCount, days, "The Test Board", config).Bytes(form);
}

std::string Cells(std::size_t count, char cell) { return std::string(count, cell); }

// The ANSI foot has one line more than the text foot: the closing colour reset has its own CR LF,
// which the text form must not show as an empty line.
const std::string kAnsiFoot = "\x1B[37;1;40m         \xC8" + std::string(48, '\xCD') +
                              "\r\n"
                              "\x1B[0m\r\n";
const std::string kTextFoot = "         \xC8" + std::string(48, '\xCD') + "\r\n";

// Seven records, of which the first is not drawn: 0 minutes, 100 (6.9%),
// 18 (1.25%), a whole day, two and a twelfth days, 144 (10.0%).
const std::vector<HistoryRecord> kSixDays = {
    Day("03/02/95", 0),    Day("03/03/95", 100),  Day("03/04/95", 18),
    Day("03/05/95", 1440), Day("03/06/95", 3000), Day("03/07/95", 144),
};

TEST(UsageGraph15, AnsiFormOfSixDays) {
  const std::string date = "\x1B[32;1;40m";
  const std::string rule = "\x1B[37;1;40m \xBA \x1B[0m";
  const std::string red = "\x1B[31;40;1m";
  const std::string blue = "\x1B[34;40;1m";
  // The title says 7 although six rows follow, because it takes the record count. The bars are not
  // proportional: 18 and 100 minutes both fill 4 of the 40 cells and 144 minutes fill 8. At 3000
  // minutes the percentage still prints as 208.3 but the bar stops at 40, which keeps the unsigned
  // count of unfilled cells from wrapping round.
  EXPECT_EQ(Written(ScreenForm::Ansi, 7, kSixDays, Pause("Y")),
            "\x1B[2J\x1B[0m\r\n"
            "\x1B[33;1;44mPercent Usage for the Last 7 Days on The Test Board\r\n"
            "\r\n" +
                date + "03/02/95" + rule + red + Cells(40, '\xB0') + "  0.0%   \r\n" + date +
                "03/03/95" + rule + blue + Cells(4, '\xDB') + Cells(36, '\xB0') + "  6.9%   \r\n" +
                date + "03/04/95" + rule + red + Cells(4, '\xDB') + Cells(36, '\xB0') +
                "  1.3%   \r\n" + date + "03/05/95" + rule + blue + Cells(40, '\xDB') +
                " 100.0%   \r\n" + date + "03/06/95" + rule + red + Cells(40, '\xDB') +
                " 208.3%   \r\n" + date + "03/07/95" + rule + blue + Cells(8, '\xDB') +
                Cells(32, '\xB0') + "  10.0%   \r\n" + kAnsiFoot + "%PA\r\n");
}

TEST(UsageGraph15, TextFormOfSixDays) {
  // The 1st, 3rd ... rows fill with "█" on "▓", the others with blanks on "░";
  // no extra blank before a short percentage.
  EXPECT_EQ(Written(ScreenForm::Plain, 7, kSixDays, Pause("N")),
            "\r\n"
            "Percent Usage for the Last 7 Days on The Test Board\r\n"
            "\r\n"
            "03/02/95 \xBA" +
                Cells(40, '\xB2') + " 0.0%   \r\n" + "03/03/95 \xBA" + Cells(4, ' ') +
                Cells(36, '\xB0') + " 6.9%   \r\n" + "03/04/95 \xBA" + Cells(4, '\xDB') +
                Cells(36, '\xB2') + " 1.3%   \r\n" + "03/05/95 \xBA" + Cells(40, ' ') +
                " 100.0%   \r\n" + "03/06/95 \xBA" + Cells(40, '\xDB') + " 208.3%   \r\n" +
                "03/07/95 \xBA" + Cells(8, ' ') + Cells(32, '\xB0') + " 10.0%   \r\n" + kTextFoot);
}

TEST(UsageGraph15, NoDaysDrawsTheFrameOnly) {
  const std::string title = "Percent Usage for the Last 1 Days on The Test Board";
  EXPECT_EQ(Written(ScreenForm::Ansi, 1, {}, Pause("N")),
            "\x1B[2J\x1B[0m\r\n\x1B[33;1;44m" + title + "\r\n\r\n" + kAnsiFoot);
  // PauseFlag alone decides the pause line, so it follows the foot even when no row was drawn.
  EXPECT_EQ(Written(ScreenForm::Plain, 1, {}, Pause("Y")),
            "\r\n" + title + "\r\n\r\n" + kTextFoot + "%PA\r\n");
}

// The pair 15 and 16 marks where the count stops growing.
TEST(UsageGraph15, TitleCountsTheRecordsUpTo15) {
  const struct {
    std::size_t records;
    std::string days;
  } cases[] = {{0, "0"}, {1, "1"}, {10, "10"}, {15, "15"}, {16, "15"}, {10000, "15"}};
  for (const auto& c : cases) {
    // The title is cut at its first " on ", which comes before the board name. The CR LF in front
    // of it is the opening line, left empty once the text form drops its sequences.
    const std::string text = Written(ScreenForm::Plain, c.records, {}, Pause("N"));
    EXPECT_EQ(text.substr(0, text.find(" on ")),
              "\r\nPercent Usage for the Last " + c.days + " Days")
        << c.records;
  }
}

TEST(UsageGraph15, PercentageAfterTheBar) {
  const struct {
    double percent;
    std::string ansi;
    std::string text;
  } cases[] = {
      {0.0, "  0.0%   ", " 0.0%   "},
      {9.95, "  10.0%   ", " 10.0%   "},
      {99.93, "  99.9%   ", " 99.9%   "},
      // Printed 100.0, so it stands where 100.0 does.
      {99.95, " 100.0%   ", " 100.0%   "},
      {100.0, " 100.0%   ", " 100.0%   "},
      {4551.04, " 4551.0%   ", " 4551.0%   "},
  };
  // 9.95 prints as "10.0", four characters, so the ANSI form still adds its extra blank; "100.0"
  // has five and gets none.
  for (const auto& c : cases) {
    EXPECT_EQ(UsageRowEnd(c.percent, ScreenForm::Ansi), c.ansi) << c.percent;
    EXPECT_EQ(UsageRowEnd(c.percent, ScreenForm::Plain), c.text) << c.percent;
  }
}

// 65535 is the most a 16-bit minute counter holds: 65535 / 1440 is 45.5104 days, or 4551.0%. The
// three-character date is not padded, so the rule follows it directly and the row starts further
// left.
TEST(UsageGraph15, FullCounterAndShortDate) {
  const std::string text = Written(ScreenForm::Plain, 2, {Day("3/7", 65535)}, Pause("N"));
  EXPECT_NE(text.find("\r\n3/7 \xBA" + Cells(40, '\xDB') + " 4551.0%   \r\n"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace vosket
