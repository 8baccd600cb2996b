#include "driver/run_plan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace vosket {
namespace {

enum class Event { Start, CouldNotStart, HandOn, AskForRoom, End, MetLimit, LetGo, Show, Stop };

struct Step {
  Event What;
  std::size_t Word = 0;
};

void Apply(RunPlan& plan, const Step& step) {
  switch (step.What) {
    case Event::Start:
      plan.Start(step.Word);
      break;
    case Event::CouldNotStart:
      plan.CouldNotStart(step.Word);
      break;
    case Event::HandOn:
      plan.HandOn(step.Word);
      break;
    case Event::AskForRoom:
      plan.AskForRoom(step.Word);
      break;
    case Event::End:
      plan.End(step.Word);
      break;
    case Event::MetLimit:
      plan.MetLimit();
      break;
    case Event::LetGo:
      plan.LetGo(step.Word);
      break;
    case Event::Show:
      plan.Show();
      break;
    case Event::Stop:
      plan.Stop();
      break;
  }
}

constexpr Shares kTable = Shares::UserTable;
constexpr Shares kNothing = Shares::Nothing;
constexpr Shares kAlone = Shares::Everything;
constexpr Shares kGraphs = Shares::HistoryGraphs;

TEST(RunPlan, WhichWordsMayStart) {
  const struct {
    std::string_view Name;
    std::vector<Shares> Words;
    unsigned Threads;
    std::vector<Step> Events;
    std::vector<std::size_t> MayStart;
    bool TurnRunsHere;
  } cases[] = {
      {"two table words and one that shares nothing",
       {kTable, kTable, kNothing},
       8,
       {},
       {0, 2},
       false},
      {"the second table word once the first has handed on",
       {kTable, kTable, kNothing},
       8,
       {{Event::Start, 0}, {Event::Start, 2}, {Event::HandOn, 0}},
       {1},
       false},
      {"a table word ended but not shown holds its chain",
       {kTable, kTable},
       8,
       {{Event::Start, 0}, {Event::End, 0}},
       {},
       false},
      {"a shown word frees its chain",
       {kTable, kTable},
       8,
       {{Event::Start, 0}, {Event::End, 0}, {Event::Show}},
       {1},
       false},
      {"a word alone between two: only the one before it",
       {kNothing, kAlone, kNothing},
       8,
       {},
       {0},
       false},
      {"the word alone runs here once the one before it is shown",
       {kNothing, kAlone, kNothing},
       8,
       {{Event::Start, 0}, {Event::End, 0}, {Event::Show}},
       {},
       true},
      {"the word after one alone starts once that one is shown",
       {kNothing, kAlone, kNothing},
       8,
       {{Event::Start, 0}, {Event::End, 0}, {Event::Show}, {Event::Show}},
       {2},
       false},
      {"FO alone, the word after it waits for it to be shown",
       {kNothing, kAlone, kGraphs},
       8,
       {{Event::Start, 0}},
       {},
       false},
      {"PG1 and PG2: the second waits for the first", {kGraphs, kGraphs}, 8, {}, {0}, false},
      {"no more words than threads",
       {kNothing, kNothing, kNothing, kNothing},
       2,
       {},
       {0, 1},
       false},
      {"a thread that ended leaves room for the next",
       {kNothing, kNothing, kNothing},
       2,
       {{Event::Start, 0}, {Event::Start, 1}, {Event::End, 0}},
       {2},
       false},
      {"a limit of one runs every word here", {kNothing, kTable, kGraphs}, 1, {}, {}, true},
      {"a limit of one, the second word after the first is shown",
       {kNothing, kTable},
       1,
       {{Event::Show}},
       {},
       true},
      {"a thread that could not start: fewer threads, that word runs alone",
       {kNothing, kNothing, kNothing},
       8,
       {{Event::Start, 0}, {Event::CouldNotStart, 1}},
       {},
       false},
      {"the word whose thread could not start runs here at its turn",
       {kNothing, kNothing, kNothing},
       8,
       {{Event::Start, 0}, {Event::CouldNotStart, 1}, {Event::End, 0}, {Event::Show}},
       {},
       true},
      {"with no thread left every later word runs here",
       {kNothing, kNothing, kNothing},
       8,
       {{Event::CouldNotStart, 0}, {Event::Show}},
       {},
       true},
      {"a word that met a limit waits for the words after it to be let go",
       {kTable, kTable, kNothing},
       8,
       {{Event::Start, 0},
        {Event::Start, 2},
        {Event::HandOn, 0},
        {Event::Start, 1},
        {Event::End, 0},
        {Event::MetLimit}},
       {},
       false},
      {"once they are let go it is carried out again here, alone",
       {kTable, kTable, kNothing},
       8,
       {{Event::Start, 0},
        {Event::Start, 2},
        {Event::HandOn, 0},
        {Event::Start, 1},
        {Event::End, 0},
        {Event::MetLimit},
        {Event::End, 1},
        {Event::LetGo, 1},
        {Event::LetGo, 2}},
       {},
       true},
      {"after it is shown the words after it start again",
       {kTable, kTable, kNothing},
       8,
       {{Event::Start, 0},
        {Event::Start, 2},
        {Event::HandOn, 0},
        {Event::Start, 1},
        {Event::End, 0},
        {Event::MetLimit},
        {Event::LetGo, 1},
        {Event::LetGo, 2},
        {Event::Show}},
       {1, 2},
       false},
      {"every thread taken by later words that wait for their turn: the run carries it out",
       {kTable, kTable, kNothing, kNothing},
       2,
       {{Event::Start, 0},
        {Event::Start, 2},
        {Event::End, 0},
        {Event::Start, 3},
        {Event::Show},
        {Event::AskForRoom, 2},
        {Event::AskForRoom, 3}},
       {},
       true},
      {"every thread taken by a later word still working: the turn waits for one",
       {kTable, kTable, kNothing, kNothing},
       2,
       {{Event::Start, 0},
        {Event::Start, 2},
        {Event::End, 0},
        {Event::Start, 3},
        {Event::Show},
        {Event::AskForRoom, 2}},
       {},
       false},
      {"a run that stops starts nothing", {kNothing, kNothing}, 8, {{Event::Stop}}, {}, false},
  };
  for (const auto& c : cases) {
    RunPlan plan(c.Words, c.Threads);
    for (const Step& step : c.Events) Apply(plan, step);
    EXPECT_EQ(plan.WordsToStart(), c.MayStart) << c.Name;
    EXPECT_EQ(plan.TurnRunsHere(), c.TurnRunsHere) << c.Name;
  }
}

TEST(RunPlan, AWordThatMetALimitNamesTheWordsToLetGo) {
  RunPlan plan({kTable, kTable, kNothing, kAlone, kNothing}, 8);
  plan.Start(0);
  plan.Start(2);
  plan.HandOn(0);
  plan.Start(1);
  plan.End(2);
  plan.End(0);
  EXPECT_EQ(plan.MetLimit(), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(plan.Running(), 1U);
  plan.End(1);
  plan.LetGo(1);
  plan.LetGo(2);
  EXPECT_EQ(plan.Running(), 0U);
  EXPECT_FALSE(plan.HasStarted(0));
  EXPECT_FALSE(plan.HasStarted(1));
}

TEST(RunPlan, ACouldNotStartLowersTheThreadsToThoseRunning) {
  RunPlan plan({kNothing, kNothing, kNothing, kNothing}, 8);
  plan.Start(0);
  plan.Start(1);
  plan.CouldNotStart(2);
  EXPECT_EQ(plan.WordThreads(), 2U);
  plan.End(0);
  plan.Show();
  plan.End(1);
  plan.Show();
  EXPECT_TRUE(plan.TurnRunsHere());
  plan.Show();
  // The word after it may run on one of the threads the run still has.
  EXPECT_EQ(plan.WordsToStart(), (std::vector<std::size_t>{3}));
}

}  // namespace
}  // namespace vosket
