#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vosket {

/// One day of HISTORY.DAT, 45 bytes; the BBS appends one a day, oldest first,
/// and the last record is the day in progress. Only the three fields below
/// are read; every other byte is the BBS's.
struct HistoryRecord {
  static constexpr std::size_t kSize = 45;

  std::array<std::uint8_t, kSize> Raw{};

  /// The day as text, normally 8 characters such as 03/07/95 (string of 8 at 0).
  [[nodiscard]] std::string Date() const;
  /// Minutes the BBS was in use that day; 1440 is a whole day (at 19).
  [[nodiscard]] std::uint16_t UsageMinutes() const;
  [[nodiscard]] std::uint16_t DayCalls() const;  // at 21

  void SetDate(std::string_view value);
  void SetUsageMinutes(std::uint16_t value);
  void SetDayCalls(std::uint16_t value);
};

/// The three graphs drawn from HISTORY.DAT, each with its own choice of days.
enum class HistoryGraph {
  /// CG: the last 15 records, the day in progress included.
  Calls,
  /// PG1: 15 days before the day in progress; a short history skips its first record.
  FifteenDayUsage,
  /// PG2: the 7 days before the day in progress; nothing below 8 records.
  SevenDayUsage,
};

/// Records First to First + Count - 1, counted from 0.
struct HistoryRange {
  std::size_t First = 0;
  std::size_t Count = 0;
};

/// The records `graph` draws from a history of `recordCount` records, in file order.
HistoryRange DrawnRecords(HistoryGraph graph, std::size_t recordCount);

/// What a graph reads of HISTORY.DAT.
struct HistoryDays {
  /// Whole records in the file; a trailing partial record does not count.
  std::size_t RecordCount = 0;
  /// The drawn records, oldest first.
  std::vector<HistoryRecord> Days;
};

/// Opens the history (shared, as the BBS's files are), takes its record count
/// and reads the records `graph` draws, once and in order. A missing file is
/// RunError 2: the BBS creates it, never this program.
HistoryDays ReadHistoryDays(std::string_view dosPath, HistoryGraph graph);

}  // namespace vosket
