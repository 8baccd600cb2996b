#include "graphs/graph_words.h"

#include <optional>
#include <span>
#include <string>

#include "bbsdata/history_record.h"
#include "driver/word_context.h"
#include "graphs/calls_graph.h"
#include "graphs/graph_canvas.h"
#include "graphs/usage_graph_15.h"
#include "graphs/usage_graph_7.h"
#include "output/bulletin_file.h"
#include "output/bulletin_lines.h"
#include "platform/console.h"

namespace vosket {

namespace {

/// From this many records on, the calls graph shows its progress in light
/// blue rather than white.
constexpr std::size_t kLongHistory = 16;

HistoryDays ReadHistory(const WordContext& context, HistoryGraph graph) {
  return ReadHistoryDays(context.DataDirectory + "HISTORY.DAT", graph);
}

}  // namespace

WordOutcome WriteCallsGraph(WordContext& context, std::string_view /*word*/) {
  const HistoryDays history = ReadHistory(context, HistoryGraph::Calls);
  const int progressColour =
      history.RecordCount >= kLongHistory ? colour::kLightBlue : colour::kWhite;
  const std::string base = context.BulletinDirectory + context.Config.CallsGraphBulletin;
  for (const GraphForm form : kGraphForms) {
    BulletinFile file(GraphPath(base, form));
    // An empty history draws no day and shows no progress.
    if (history.RecordCount > 0) WriteProgressLine(context.Screen, progressColour, file.DosPath());
    WriteCallsGraphForm(file, form, history.Days, context.BbsName, context.Config);
    SaveBulletin(file);
  }
  return WordOutcome::Done;
}

WordOutcome WriteUsageGraph15(WordContext& context, std::string_view /*word*/) {
  const std::string base = context.BulletinDirectory + context.Config.UsageGraphBulletin;
  std::optional<HistoryDays> history;
  for (const GraphForm form : kGraphForms) {
    BulletinFile file(GraphPath(base, form));
    WriteProgressLine(context.Screen, colour::kGreen, file.DosPath());
    // Read once, after the first progress line: a missing history stops the run there.
    if (!history) history = ReadHistory(context, HistoryGraph::FifteenDayUsage);
    WriteUsageGraph15Form(file, form, history->RecordCount, history->Days, context.BbsName,
                          context.Config);
    SaveBulletin(file);
  }
  return WordOutcome::Done;
}

WordOutcome WriteUsageGraph7(WordContext& context, std::string_view /*word*/) {
  const HistoryDays history = ReadHistory(context, HistoryGraph::SevenDayUsage);
  // The driver has refused a shorter history; one cut short since then writes nothing.
  if (history.Days.size() != kWeekDays) return WordOutcome::Done;
  const std::span<const HistoryRecord, kWeekDays> week(history.Days.data(), kWeekDays);
  const std::string base = context.BulletinDirectory + context.Config.UsageGraphBulletin;
  Console& screen = context.Screen;
  screen.WriteLine();
  screen.SetColour(colour::kLightMagenta);
  for (const GraphForm form : kGraphForms) {
    BulletinFile file(GraphPath(base, form));
    screen.WriteLine("Now Generating " + file.DosPath() + ".....");
    WriteUsageGraph7Form(file, form, week, context.BbsName);
    SaveBulletin(file);
  }
  return WordOutcome::Done;
}

}  // namespace vosket
