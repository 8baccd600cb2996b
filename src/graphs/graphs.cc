#include "graphs/graphs.h"

#include <optional>
#include <span>
#include <string>

#include "bbsdata/history_record.h"
#include "graphs/calls_graph.h"
#include "graphs/usage_graph_15.h"
#include "graphs/usage_graph_7.h"
#include "output/bulletin_lines.h"
#include "output/twin_screen.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "words/word_context.h"

namespace vosket {

namespace {

/// From this many records on, the calls graph shows its progress in light
/// blue rather than white.
constexpr std::size_t kLongHistory = 16;

/// PG2 needs more days of history than this.
constexpr std::size_t kFewestHistoryDays = 7;

HistoryDays ReadHistory(const WordContext& context, HistoryGraph graph) {
  return ReadHistoryDays(context.DataDirectory + "HISTORY.DAT", graph);
}

}  // namespace

WordOutcome RunCallsGraphWord(WordContext& context, std::string_view /*word*/) {
  const HistoryDays history = ReadHistory(context, HistoryGraph::Calls);
  const int progressColour =
      history.RecordCount >= kLongHistory ? colour::kLightBlue : colour::kWhite;
  const std::string base = context.BulletinDirectory + context.Config.CallsGraphBulletin;
  const TwinScreen screen = CallsGraphScreen(history.Days, context.BbsName, context.Config);
  for (const ScreenForm form : kScreenForms) {
    // An empty history draws no day and shows no progress.
    if (history.RecordCount > 0) {
      WriteProgressLine(context.Screen, progressColour, ScreenPath(base, form));
    }
    SaveScreen(screen, base, form);
  }
  return WordOutcome::Done;
}

WordOutcome RunUsageGraph15Word(WordContext& context, std::string_view /*word*/) {
  const std::string base = context.BulletinDirectory + context.Config.UsageGraphBulletin;
  std::optional<TwinScreen> screen;
  for (const ScreenForm form : kScreenForms) {
    WriteProgressLine(context.Screen, colour::kGreen, ScreenPath(base, form));
    // Read once, after the first progress line: a missing history stops the run there.
    if (!screen) {
      const HistoryDays history = ReadHistory(context, HistoryGraph::FifteenDayUsage);
      screen =
          UsageGraph15Screen(history.RecordCount, history.Days, context.BbsName, context.Config);
    }
    SaveScreen(*screen, base, form);
  }
  return WordOutcome::Done;
}

/// A history too short for the graph is refused, which is no fault of the run.
WordOutcome RunUsageGraph7Word(WordContext& context, std::string_view /*word*/) {
  RecordFile historyFile =
      RecordFile::OpenForReading(context.DataDirectory + "HISTORY.DAT", HistoryRecord::kSize);
  const std::size_t days = historyFile.RecordCount();
  historyFile.Close();
  if (days <= kFewestHistoryDays) {
    context.Screen.SetColour(colour::kRed);
    context.Screen.WriteLine(
        "Sorry!  You must have at least 7 days of activity for this Bulletin!");
    return WordOutcome::Done;
  }
  const HistoryDays history = ReadHistory(context, HistoryGraph::SevenDayUsage);
  // A history cut short since it was counted writes nothing.
  if (history.Days.size() != kWeekDays) return WordOutcome::Done;
  const std::span<const HistoryRecord, kWeekDays> week(history.Days.data(), kWeekDays);
  const std::string base = context.BulletinDirectory + context.Config.UsageGraphBulletin;
  Console& screen = context.Screen;
  screen.WriteLine();
  screen.SetColour(colour::kLightMagenta);
  const TwinScreen graph = UsageGraph7Screen(week, context.BbsName);
  for (const ScreenForm form : kScreenForms) {
    screen.WriteLine("Now Generating " + ScreenPath(base, form) + ".....");
    SaveScreen(graph, base, form);
  }
  return WordOutcome::Done;
}

}  // namespace vosket
