#include "bbsdata/history_record.h"

#include <limits>

#include "bbsdata/record_bytes.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

constexpr StringField kDate{0, 8};
constexpr BytesField kUsageMinutes{19, 2};
constexpr BytesField kDayCalls{21, 2};

static_assert(FieldsFit(HistoryRecord::kSize, kDate, kUsageMinutes, kDayCalls));

/// A record number counted from the start of the file or back from its end.
struct RecordBound {
  bool FromEnd;
  std::size_t Offset;
  [[nodiscard]] constexpr std::size_t At(std::size_t recordCount) const {
    return FromEnd ? recordCount - Offset : Offset;
  }
};

constexpr RecordBound FromStart(std::size_t offset) { return {false, offset}; }
constexpr RecordBound FromEnd(std::size_t offset) { return {true, offset}; }

/// For a history of LeastCount to MostCount records, the graph draws the
/// records from First up to (not including) End.
struct SelectionRule {
  HistoryGraph Graph;
  std::size_t LeastCount;
  std::size_t MostCount;
  RecordBound First;
  RecordBound End;
};

constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();
constexpr RecordBound kNone = FromStart(0);

constexpr SelectionRule kSelections[] = {
    {HistoryGraph::Calls, 0, 0, kNone, kNone},
    {HistoryGraph::Calls, 1, 15, FromStart(0), FromEnd(0)},
    {HistoryGraph::Calls, 16, kAnyCount, FromEnd(15), FromEnd(0)},
    {HistoryGraph::FifteenDayUsage, 0, 1, kNone, kNone},
    {HistoryGraph::FifteenDayUsage, 2, 15, FromStart(1), FromEnd(0)},
    {HistoryGraph::FifteenDayUsage, 16, kAnyCount, FromEnd(16), FromEnd(1)},
    {HistoryGraph::SevenDayUsage, 0, 7, kNone, kNone},
    {HistoryGraph::SevenDayUsage, 8, kAnyCount, FromEnd(8), FromEnd(1)},
};

// Each graph's rules follow one another from a count of 0 to any count, and
// at the smallest count of a rule its records lie inside the file, the first
// not after the end.
constexpr bool SelectionsCoverEveryCount() {
  std::size_t next = 0;
  HistoryGraph graph = kSelections[0].Graph;
  for (const SelectionRule& rule : kSelections) {
    if (rule.Graph != graph) {
      if (next != 0) return false;
      graph = rule.Graph;
    }
    if (rule.LeastCount != next || rule.MostCount < rule.LeastCount) return false;
    const std::size_t n = rule.LeastCount;
    if (rule.First.FromEnd && rule.First.Offset > n) return false;
    if (rule.End.FromEnd && rule.End.Offset > n) return false;
    if (rule.First.At(n) > rule.End.At(n) || rule.End.At(n) > n) return false;
    next = rule.MostCount == kAnyCount ? 0 : rule.MostCount + 1;
  }
  return next == 0;
}
static_assert(SelectionsCoverEveryCount());

}  // namespace

std::string HistoryRecord::Date() const {
  return ReadShortString(Raw, kDate.Offset, kDate.Capacity);
}
std::uint16_t HistoryRecord::UsageMinutes() const { return ReadU16(Raw, kUsageMinutes.Offset); }
std::uint16_t HistoryRecord::DayCalls() const { return ReadU16(Raw, kDayCalls.Offset); }

void HistoryRecord::SetDate(std::string_view value) {
  WriteShortString(Raw, kDate.Offset, kDate.Capacity, value);
}
void HistoryRecord::SetUsageMinutes(std::uint16_t value) {
  WriteU16(Raw, kUsageMinutes.Offset, value);
}
void HistoryRecord::SetDayCalls(std::uint16_t value) { WriteU16(Raw, kDayCalls.Offset, value); }

HistoryRange DrawnRecords(HistoryGraph graph, std::size_t recordCount) {
  for (const SelectionRule& rule : kSelections) {
    if (rule.Graph == graph && recordCount >= rule.LeastCount && recordCount <= rule.MostCount) {
      const std::size_t first = rule.First.At(recordCount);
      return {first, rule.End.At(recordCount) - first};
    }
  }
  return {};
}

HistoryDays ReadHistoryDays(std::string_view dosPath, HistoryGraph graph) {
  RecordFile file = RecordFile::OpenForReading(dosPath, HistoryRecord::kSize);
  HistoryDays history;
  history.RecordCount = file.RecordCount();
  const HistoryRange range = DrawnRecords(graph, history.RecordCount);
  history.Days.resize(range.Count);
  if (range.Count > 0) file.Seek(range.First);
  for (HistoryRecord& day : history.Days) file.Read(day.Raw);
  file.Close();
  return history;
}

}  // namespace vosket
