// The activity graphs CG, PG1 and PG2, run as the SysOp runs them: the built
// program on a BBS main directory with a HISTORY.DAT, compared byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/history_record.h"
#include "fixture_bbs.h"
#include "support/record_bytes_text.h"

namespace vosket::testing {
namespace {

// Minutes are out of the 1440 of a whole day, so 720 is 50.0 per cent and 75 is 5.2.
struct FixtureDay {
  std::string_view Date;
  std::uint16_t Calls;
  std::uint16_t Minutes;
};

// Nine days, the last in progress: 50.0, 5.2, 12.5, 100.0, 0.0, 10.0, 55.0,
// 99.9 and 6.9 per cent, and one day of 65535 calls.
constexpr FixtureDay kNineDays[] = {
    {"02/27/25", 30, 720},  {"02/28/25", 3, 75},       {"03/01/25", 12, 180},
    {"03/02/25", 45, 1440}, {"03/03/25", 0, 0},        {"03/04/25", 6, 144},
    {"03/05/25", 21, 792},  {"03/06/25", 65535, 1439}, {"03/07/25", 9, 100},
};

/// HISTORY.DAT of the first `count` fixture days, and `tail` bytes of a record being appended.
std::string HistoryFile(std::size_t count, std::size_t tail = 0) {
  std::vector<HistoryRecord> records;
  for (std::size_t i = 0; i < count; ++i) {
    // Counts above nine start over at the first day, so the index stays within the table.
    const FixtureDay& day = kNineDays[i % std::size(kNineDays)];
    HistoryRecord record;
    record.SetDate(day.Date);
    record.SetDayCalls(day.Calls);
    record.SetUsageMinutes(day.Minutes);
    records.push_back(record);
  }
  // The extra bytes are fewer than a record and follow the last whole one, as when a file is read
  // during an append.
  return RecordFileBytes(records) + std::string(tail, '\x07');
}

// Meant for the one-byte code page 437 cells of the bulletin files. The console banner below is
// UTF-8, where one line cell takes three bytes, and so needs Repeated.
std::string Cells(std::size_t count, char cell) { return std::string(count, cell); }

const std::string kBanner = "Vosket V3.0\n" + Repeated("\xE2\x95\x90", 60) +
                            "\n"
                            "Using File Structures from Korvanta 12-25 Exp\n"
                            "\n"
                            "Reading Information..............Done!\n"
                            "\n";

// A bar has one cell for every three calls: 30 calls give 10 cells, 65535 give 21845, with no
// upper limit. The two fill characters alternate by row, and the day without calls still uses up
// its turn, so 03/04 has \xB0 again. The day in progress is drawn as well.
const std::string kCallsGraphText =
    "\r\n"
    "Number of Calls/Day on The Test Board for the last 15 Days\r\n"
    "\r\n"
    "02/27/25\xB3" +
    Cells(10, '\xDB') + "  30\r\n" + "02/28/25\xB3" + Cells(1, '\xB0') + "  3\r\n" +
    "03/01/25\xB3" + Cells(4, '\xDB') + "  12\r\n" + "03/02/25\xB3" + Cells(15, '\xB0') +
    "  45\r\n" + "03/03/25\xB3" + "  0\r\n" + "03/04/25\xB3" + Cells(2, '\xB0') + "  6\r\n" +
    "03/05/25\xB3" + Cells(7, '\xDB') + "  21\r\n" + "03/06/25\xB3" + Cells(21845, '\xB0') +
    "  65535\r\n" + "03/07/25\xB3" + Cells(3, '\xDB') + "  9\r\n" + "        \xC0" +
    Cells(65, '\xC4') + "\r\n%PA\r\n";

std::string SevenDayGraphText() {
  // Each piece is ten cells wide, a column of seven and a gap of three, so seven days fill 70
  // cells. In the chart C stands for a cap, B for the body under it and E for nothing.
  const std::string cap = "\xDA\xC4\xC4\xC4\xC4\xC4\xBF   ";
  const std::string body = "\xB3     \xB3   ";
  const std::string empty(10, ' ');
  // Rows 100% down to 0% for 5.2, 12.5, 100.0, 0.0, 10.0, 55.0 and 99.93 (capped
  // twice, in the rows of 100% and 90%).
  const std::string_view chart[] = {"EECEEEC", "EEBEEEC", "EEBEEEB", "EEBEEEB",
                                    "EEBEEEB", "EEBEECB", "EEBEEBB", "EEBEEBB",
                                    "EEBEEBB", "ECBECBB", "CBBCBBB"};
  const std::string_view scale[] = {" 100", "  90", "  80", "  70", "  60", "  50",
                                    "  40", "  30", "  20", "  10", "   0"};
  // The text holds no line breaks: every row is exactly 80 cells and relies on the screen to wrap.
  // Here that is 1 + 78 + 1.
  std::string text = "\xDA" + Cells(78, '\xC4') + "\xBF";
  text += "\xB3Percent Usage for the Last Week on The Test Board" + Cells(29, ' ') + "\xB3";
  text += "\xB3\xC4\xC4\xC4\xC4\xC4\xC2" + Cells(72, '\xC4') + "\xB3";
  text +=
      "\xB3Total\xB3  5.2       12.5      100.0     0.0       10.0      55.0      99.9      \xB3";
  // A chart row adds up to 80 as well: 8 cells of frame and scale, 70 of columns and 2 to close. A
  // column's cap sits in the row of its percentage rounded down to tens, so 12.5 is capped at 10%
  // and 55.0 at 50%.
  for (std::size_t row = 0; row < 11; ++row) {
    text += "\xB3" + std::string(scale[row]) + "%\xB3 ";
    for (const char kind : chart[row]) text += kind == 'C' ? cap : kind == 'B' ? body : empty;
    text += " \xB3";
  }
  text += "\xB3 *** \xB3 ";
  for (int i = 0; i < 6; ++i) text += "\xC0\xC4\xC4\xC4\xC4\xC4\xD9   ";
  // The seventh base stands outside the loop because four spaces and the frame follow it instead
  // of the gap of three.
  text += "\xC0\xC4\xC4\xC4\xC4\xC4\xD9    \xB3";
  text += "\xB3\xC4\xC4\xC4\xC4\xC4\xC5" + Cells(72, '\xC4') + "\xB3";
  text +=
      "\xB3 Date\xB3  02/28     03/01     03/02     03/03     03/04     03/05     03/06     \xB3";
  text += "\xC0" + Cells(78, '\xC4') + "\xD9";
  return text;
}

// Bars are 40 cells. The first part has four cells plus four for each full ten per cent, at most
// 40, and none for 0.0: 5.2 gives 4, 10.0 gives 8, 55.0 gives 24. Rows alternate between two pairs
// of fill characters. The title counts the nine records, while the rows run from the second,
// 02/28, to 03/07.
const std::string kFifteenDayGraphText =
    "\r\n"
    "Percent Usage for the Last 9 Days on The Test Board\r\n"
    "\r\n"
    "02/28/25 \xBA" +
    Cells(4, '\xDB') + Cells(36, '\xB2') + " 5.2%   \r\n" + "03/01/25 \xBA" + Cells(8, ' ') +
    Cells(32, '\xB0') + " 12.5%   \r\n" + "03/02/25 \xBA" + Cells(40, '\xDB') + " 100.0%   \r\n" +
    "03/03/25 \xBA" + Cells(40, '\xB0') + " 0.0%   \r\n" + "03/04/25 \xBA" + Cells(8, '\xDB') +
    Cells(32, '\xB2') + " 10.0%   \r\n" + "03/05/25 \xBA" + Cells(24, ' ') + Cells(16, '\xB0') +
    " 55.0%   \r\n" + "03/06/25 \xBA" + Cells(40, '\xDB') + " 99.9%   \r\n" + "03/07/25 \xBA" +
    Cells(4, ' ') + Cells(36, '\xB0') + " 6.9%   \r\n" + "         \xC8" + Cells(48, '\xCD') +
    "\r\n%PA\r\n";

// NO_COLOR keeps colour codes out of the console output, so it can be compared as plain text.
ProgramResult RunPlain(const FixtureBbs& bbs, std::vector<std::string> words) {
  return bbs.Run(ProgramCall{.Words = std::move(words), .Environment = {"NO_COLOR=1"}});
}

TEST(GraphsProgram, ThreeWordsWriteTheirGraphs) {
  const FixtureBbs bbs;
  // The record being appended is never read.
  bbs.Dir().WriteFile("DATA/HISTORY.DAT", HistoryFile(9, 30));
  // The words run in the order given, and lower case is accepted. PG1 and PG2 share BULLET8, so
  // the order decides whose graph remains.
  const ProgramResult run = RunPlain(bbs, {"CG", "pg1", "PG2"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, kBanner +
                         "Now Generating > TEXT\\BULLET7.ANS\n"
                         "Now Generating > TEXT\\BULLET7.ASC\n"
                         "Now Generating > TEXT\\BULLET8.ANS\n"
                         "Now Generating > TEXT\\BULLET8.ASC\n"
                         "\n"
                         "Now Generating TEXT\\BULLET8.ANS.....\n"
                         "Now Generating TEXT\\BULLET8.ASC.....\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "BULLET7.ANS BULLET7.ASC BULLET8.ANS BULLET8.ASC");
  EXPECT_EQ(bbs.Read("TEXT/BULLET7.ASC"), kCallsGraphText);
  // PG2 ran last and replaced PG1's files.
  EXPECT_EQ(bbs.Read("TEXT/BULLET8.ASC"), SevenDayGraphText());
  // The opening escape sequences differ between the two graphs, which shows whose .ANS file this
  // is.
  EXPECT_TRUE(bbs.Read("TEXT/BULLET8.ANS").starts_with("\x1B[40m\x1B[2J")) << "PG2's";

  // With the order reversed, PG1's graph has to be the one left.
  const ProgramResult again = RunPlain(bbs, {"PG2", "PG1"});
  ASSERT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_EQ(bbs.Read("TEXT/BULLET8.ASC"), kFifteenDayGraphText);
  EXPECT_TRUE(bbs.Read("TEXT/BULLET8.ANS").starts_with("\x1B[2J\x1B[0m\r\n")) << "PG1's";
}

TEST(GraphsProgram, SevenDayGraphNeedsEightRecords) {
  const FixtureBbs bbs;
  // Seven whole records and a partial one: the partial record must not count as the eighth.
  bbs.Dir().WriteFile("DATA/HISTORY.DAT", HistoryFile(7, 44));
  const ProgramResult refused = RunPlain(bbs, {"PG2"});
  // Too little history is a message, not an error: the exit code stays 0 and no bulletin is
  // written.
  ASSERT_EQ(refused.ExitCode, 0) << refused.Err;
  EXPECT_EQ(refused.Out,
            kBanner + "Sorry!  You must have at least 7 days of activity for this Bulletin!\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");

  bbs.Dir().WriteFile("DATA/HISTORY.DAT", HistoryFile(8));
  ASSERT_EQ(RunPlain(bbs, {"PG2"}).ExitCode, 0);
  // Records 0 to 6: the day in progress is left out.
  EXPECT_NE(bbs.Read("TEXT/BULLET8.ASC")
                .find("\xB3 Date\xB3  02/27     02/28     03/01     03/02     03/03     03/04  "
                      "   03/05     \xB3"),
            std::string::npos);
}

TEST(GraphsProgram, EmptyHistoryDrawsNoDay) {
  const FixtureBbs bbs;
  bbs.Dir().WriteFile("DATA/HISTORY.DAT", "");
  const ProgramResult run = RunPlain(bbs, {"CG", "PG1"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // The calls graph shows no progress for an empty history.
  EXPECT_EQ(run.Out, kBanner +
                         "Now Generating > TEXT\\BULLET8.ANS\n"
                         "Now Generating > TEXT\\BULLET8.ASC\n");
  // Without records the calls graph still gets its title and axis, with a line of text in place of
  // the bars.
  EXPECT_EQ(bbs.Read("TEXT/BULLET7.ASC"),
            "\r\n"
            "Number of Calls/Day on The Test Board for the last 15 Days\r\n"
            "\r\n"
            "  No Calls to Date!\r\n"
            "\r\n"
            "        \xC0" +
                Cells(65, '\xC4') + "\r\n%PA\r\n");
  // PG1 has no such line; its title says 0 days and the axis follows directly.
  EXPECT_EQ(bbs.Read("TEXT/BULLET8.ASC"),
            "\r\n"
            "Percent Usage for the Last 0 Days on The Test Board\r\n"
            "\r\n"
            "         \xC8" +
                Cells(48, '\xCD') + "\r\n%PA\r\n");
}

TEST(GraphsProgram, LongHistoryDrawsItsLastDays) {
  // 10,000 days, each dated with its record number.
  std::vector<HistoryRecord> records(10000);
  for (std::size_t day = 0; day < records.size(); ++day) {
    // Dates that carry the record number let the checks below tell exactly which records were
    // drawn.
    records[day].SetDate("D" + std::to_string(day));
    records[day].SetDayCalls(static_cast<std::uint16_t>(day % 7));
    records[day].SetUsageMinutes(static_cast<std::uint16_t>(day % 1500));
  }
  const FixtureBbs bbs;
  bbs.Dir().WriteFile("DATA/HISTORY.DAT", RecordFileBytes(records));
  ASSERT_EQ(RunPlain(bbs, {"CG", "PG2"}).ExitCode, 0);
  const std::string calls = bbs.Read("TEXT/BULLET7.ASC");
  // CG draws the last fifteen records, D9985 to D9999, the day in progress included. Searching
  // with the line break in front ties the date to the start of a row.
  EXPECT_NE(calls.find("\r\nD9985\xB3"), std::string::npos);
  EXPECT_EQ(calls.find("\r\nD9984\xB3"), std::string::npos);
  EXPECT_NE(calls.find("\r\nD9999\xB3"), std::string::npos);
  // PG2 leaves out the last record, so its week is D9992 to D9998.
  EXPECT_NE(bbs.Read("TEXT/BULLET8.ASC")
                .find("\xB3 Date\xB3  D9992     D9993     D9994     D9995     D9996     D9997  "
                      "   D9998     \xB3"),
            std::string::npos);
  // PG1 needs a run of its own after PG2's file has been checked, since it writes the same
  // BULLET8.
  ASSERT_EQ(RunPlain(bbs, {"PG1"}).ExitCode, 0);
  const std::string usage = bbs.Read("TEXT/BULLET8.ASC");
  // Fifteen days again, but ending one record earlier than CG: D9984 to D9998, without D9999.
  EXPECT_NE(usage.find("\r\nD9984 \xBA"), std::string::npos);
  EXPECT_NE(usage.find("\r\nD9998 \xBA"), std::string::npos);
  EXPECT_EQ(usage.find("\r\nD9999 \xBA"), std::string::npos);
}

TEST(GraphsProgram, MissingHistoryStopsTheRun) {
  for (const std::string word : {"CG", "PG1", "PG2"}) {
    // Each word gets a fresh BBS, so what one leaves behind cannot hide what another does.
    const FixtureBbs bbs;
    // An earlier bulletin has to be in place to show that a failed run does not overwrite it.
    bbs.Dir().WriteFile("TEXT/BULLET8.ASC", "last night's graph\r\n");
    const ProgramResult run = RunPlain(bbs, {word, "M"});
    EXPECT_EQ(run.ExitCode, 2) << word;
    EXPECT_EQ(run.Err.rfind("Runtime error 2 at opening DATA\\HISTORY.DAT", 0), 0U) << run.Err;
    // Nothing half-written, nothing replaced, and the words after it do not run.
    EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "BULLET8.ASC") << word;
    EXPECT_EQ(bbs.Read("TEXT/BULLET8.ASC"), "last night's graph\r\n") << word;
  }
}

}  // namespace
}  // namespace vosket::testing
