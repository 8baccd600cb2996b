#include "bbsdata/history_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/process/run_error.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

TEST(HistoryRecord, ReadsTheThreeFieldsAndKeepsEveryOtherByte) {
  HistoryRecord original;
  for (std::size_t i = 0; i < HistoryRecord::kSize; ++i) {
    original.Raw[i] = static_cast<std::uint8_t>(i * 11 + 5);
  }
  HistoryRecord record = original;
  record.SetDate("03/07/95");
  record.SetUsageMinutes(65535);
  record.SetDayCalls(0x1234);
  EXPECT_EQ(record.Date(), "03/07/95");
  // Both counters are unsigned: the top bit is a large count, never negative.
  EXPECT_EQ(record.UsageMinutes(), 65535);
  EXPECT_EQ(record.DayCalls(), 0x1234);

  HistoryRecord expected = original;
  const std::string date =
      "\x08"
      "03/07/95";
  for (std::size_t i = 0; i < date.size(); ++i) {
    expected.Raw[i] = static_cast<std::uint8_t>(date[i]);
  }
  expected.Raw[19] = 0xFF;
  expected.Raw[20] = 0xFF;
  expected.Raw[21] = 0x34;
  expected.Raw[22] = 0x12;
  EXPECT_EQ(testing::RawBytes(record), testing::RawBytes(expected));
}

TEST(HistoryRecord, DateIsTakenAsStored) {
  HistoryRecord record;
  record.Raw[0] = 3;
  record.Raw[1] = '3';
  record.Raw[2] = '/';
  record.Raw[3] = '7';
  EXPECT_EQ(record.Date(), "3/7");
  record.Raw[0] = 200;  // longer than the field: cut to its 8 characters
  EXPECT_EQ(record.Date().size(), 8U);
}

TEST(HistoryRecord, EachGraphDrawsItsDays) {
  const struct {
    HistoryGraph graph;
    std::size_t count;
    std::size_t first;
    std::size_t drawn;
  } cases[] = {
      // The calls graph: every record up to 15, then the last 15.
      {HistoryGraph::Calls, 0, 0, 0},
      {HistoryGraph::Calls, 1, 0, 1},
      {HistoryGraph::Calls, 2, 0, 2},
      {HistoryGraph::Calls, 3, 0, 3},
      {HistoryGraph::Calls, 15, 0, 15},
      {HistoryGraph::Calls, 16, 1, 15},
      {HistoryGraph::Calls, 10000, 9985, 15},
      // The fifteen-day graph skips the first record of a short history and
      // leaves the day in progress out of a long one.
      {HistoryGraph::FifteenDayUsage, 0, 0, 0},
      {HistoryGraph::FifteenDayUsage, 1, 0, 0},
      {HistoryGraph::FifteenDayUsage, 2, 1, 1},
      {HistoryGraph::FifteenDayUsage, 10, 1, 9},
      {HistoryGraph::FifteenDayUsage, 15, 1, 14},
      {HistoryGraph::FifteenDayUsage, 16, 0, 15},
      {HistoryGraph::FifteenDayUsage, 17, 1, 15},
      {HistoryGraph::FifteenDayUsage, 10000, 9984, 15},
      // The seven-day graph: nothing up to 7 records, then the 7 days before the last.
      {HistoryGraph::SevenDayUsage, 0, 0, 0},
      {HistoryGraph::SevenDayUsage, 1, 0, 0},
      {HistoryGraph::SevenDayUsage, 7, 0, 0},
      {HistoryGraph::SevenDayUsage, 8, 0, 7},
      {HistoryGraph::SevenDayUsage, 15, 7, 7},
      {HistoryGraph::SevenDayUsage, 16, 8, 7},
      {HistoryGraph::SevenDayUsage, 10000, 9992, 7},
  };
  for (const auto& c : cases) {
    const HistoryRange range = DrawnRecords(c.graph, c.count);
    EXPECT_EQ(range.First, c.first) << static_cast<int>(c.graph) << " n=" << c.count;
    EXPECT_EQ(range.Count, c.drawn) << static_cast<int>(c.graph) << " n=" << c.count;
  }
}

std::string HistoryBytes(std::size_t days) {
  std::string bytes;
  for (std::size_t day = 0; day < days; ++day) {
    HistoryRecord record;
    record.SetDate("DAY " + std::to_string(day));
    record.SetDayCalls(static_cast<std::uint16_t>(day));
    bytes += testing::RawBytes(record);
  }
  return bytes;
}

std::string Dates(const HistoryDays& history) {
  std::string dates;
  for (const HistoryRecord& day : history.Days) dates += day.Date() + ";";
  return dates;
}

TEST(HistoryRecord, ReadsOnlyTheDrawnRecords) {
  const testing::TempDirectory dir(true);
  dir.WriteFile("HISTORY.DAT", HistoryBytes(17));
  const HistoryDays calls = ReadHistoryDays("HISTORY.DAT", HistoryGraph::Calls);
  EXPECT_EQ(calls.RecordCount, 17U);
  EXPECT_EQ(Dates(calls),
            "DAY 2;DAY 3;DAY 4;DAY 5;DAY 6;DAY 7;DAY 8;DAY 9;DAY 10;DAY 11;DAY 12;DAY 13;"
            "DAY 14;DAY 15;DAY 16;");
  EXPECT_EQ(Dates(ReadHistoryDays("history.dat", HistoryGraph::SevenDayUsage)),
            "DAY 9;DAY 10;DAY 11;DAY 12;DAY 13;DAY 14;DAY 15;");
}

TEST(HistoryRecord, TrailingPartialRecordIsNeverRead) {
  const testing::TempDirectory dir(true);
  // 100 bytes: two records and 10 bytes of a third.
  dir.WriteFile("HISTORY.DAT", HistoryBytes(3).substr(0, 100));
  const HistoryDays history = ReadHistoryDays("HISTORY.DAT", HistoryGraph::Calls);
  EXPECT_EQ(history.RecordCount, 2U);
  EXPECT_EQ(Dates(history), "DAY 0;DAY 1;");

  dir.WriteFile("HISTORY.DAT", "");
  const HistoryDays empty = ReadHistoryDays("HISTORY.DAT", HistoryGraph::FifteenDayUsage);
  EXPECT_EQ(empty.RecordCount, 0U);
  EXPECT_TRUE(empty.Days.empty());
}

TEST(HistoryRecord, MissingHistoryStopsTheRun) {
  const testing::TempDirectory dir(true);
  dir.WriteFile("DATA/USERS.DAT", "");
  const RunError error =
      testing::ErrorOf([] { ReadHistoryDays("DATA\\HISTORY.DAT", HistoryGraph::Calls); });
  EXPECT_EQ(error.Code, dos_error::kFileNotFound);
  EXPECT_NE(error.Place.find("DATA\\HISTORY.DAT"), std::string::npos) << error.Place;
}

}  // namespace
}  // namespace vosket
