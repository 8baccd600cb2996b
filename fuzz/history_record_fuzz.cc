// HISTORY.DAT: the input cut into days, each graph's choice of days for every
// record count, and the three graphs drawn in both forms from those days.

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "bbsdata/history_record.h"
#include "bbsdata/utility_config.h"
#include "fuzz_main.h"
#include "graphs/calls_graph.h"
#include "graphs/usage_graph_15.h"
#include "graphs/usage_graph_7.h"
#include "record_input.h"

using vosket::HistoryGraph;
using vosket::HistoryRecord;
using vosket::fuzzing::Expect;

void FuzzOne(std::span<const std::uint8_t> input) {
  std::vector<HistoryRecord> days;
  for (std::size_t i = 0; i < vosket::fuzzing::RecordsIn<HistoryRecord>(input); ++i) {
    days.push_back(vosket::fuzzing::RecordAt<HistoryRecord>(input, i));
  }
  for (const HistoryGraph graph :
       {HistoryGraph::Calls, HistoryGraph::FifteenDayUsage, HistoryGraph::SevenDayUsage}) {
    const vosket::HistoryRange range = vosket::DrawnRecords(graph, days.size());
    Expect(range.First + range.Count <= days.size());
  }
  vosket::UtilityConfig config;
  config.PauseFlag = "Y";
  const std::string name = days.empty() ? "" : days.front().Date();
  const std::span<const HistoryRecord> drawn(days.data(), std::min<std::size_t>(days.size(), 15));
  vosket::CallsGraphScreen(drawn, name, config);
  vosket::UsageGraph15Screen(days.size(), drawn, name, config);
  if (days.size() >= vosket::kWeekDays) {
    vosket::UsageGraph7Screen(
        std::span<const HistoryRecord, vosket::kWeekDays>(days.data(), vosket::kWeekDays), name);
  }
}
