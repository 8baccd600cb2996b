#include "graphs/usage_graph_7.h"

#include <algorithm>
#include <array>

#include "graphs/usage_percent.h"

namespace vosket {

namespace {

constexpr std::string_view kHorizontal = "\xC4";
constexpr std::string_view kVertical = "\xB3";

constexpr std::string_view kTitle = "Percent Usage for the Last Week on ";
/// The BBS name and its padding fill the title row to its right edge.
constexpr std::size_t kTitleNameWidth = 43;
constexpr std::size_t kLabelLength = 5;
constexpr std::size_t kTotalCellWidth = 10;
constexpr std::size_t kFewestTotalBlanks = 5;
constexpr std::size_t kInnerWidth = 78;

/// Chart rows from the top: 100, 90 ... 10, 0.
constexpr int kTopLevel = 100;
constexpr int kLevelStep = 10;
/// A column reaches the row of 100% above this, so 99.93 is capped there and in the row of 90%.
constexpr double kTopRowAbove = 99.9;

static_assert(1 + kTitle.size() + kTitleNameWidth + 1 == kInnerWidth + 2,
              "the title row is 80 columns wide");

/// One day's column.
struct DayColumn {
  double Percent;
  std::string Total;
  std::string Label;
};

void DrawCell(TwinScreen& screen, ChartCell cell) {
  switch (cell) {
    case ChartCell::CapCell:
      screen.Ansi("[30m");
      screen.Text("\xDA\xC4\xC4\xC4\xC4\xC4");
      screen.Ansi("[1;37m");
      screen.Text("\xBF   ");
      break;
    case ChartCell::BodyCell:
      screen.Ansi("[1;30m");
      screen.Text("\xB3     ");
      screen.Ansi("[37m");
      screen.Text("\xB3   ");
      break;
    case ChartCell::EmptyCell:
      screen.Text("          ");
      break;
  }
}

/// The left edge of a row: dark grey on the ANSI form's white background.
void LeftEdge(TwinScreen& screen, std::string_view edge) {
  screen.Ansi("[30m");
  screen.Text(edge);
}

/// The right edge: bright white, in some rows different in the two forms.
void RightEdge(TwinScreen& screen, std::string_view ansiEdge, std::string_view plainEdge) {
  screen.Ansi("[1;37m");
  screen.Differ(ansiEdge, plainEdge);
}

void RightEdge(TwinScreen& screen, std::string_view edge) { RightEdge(screen, edge, edge); }

/// A chart row's scale, " 100%" to "   0%" or " *** ", and its rule.
void Scale(TwinScreen& screen, std::string_view lead, std::string_view level, bool withPercent) {
  LeftEdge(screen, kVertical);
  screen.Ansi("[0;35;47m");
  screen.Text(lead);
  screen.Ansi("[0;34;47m");
  screen.Text(level);
  if (withPercent) {
    screen.Ansi("[35m");
    screen.Text("%");
  }
  screen.Ansi("[34m");
  screen.Text(kVertical);
  screen.Text(" ");
}

void ChartRow(TwinScreen& screen, int level, const std::array<DayColumn, kWeekDays>& columns) {
  const std::string number = std::to_string(level);
  if (level == kTopLevel) {
    Scale(screen, "", " " + number, true);
  } else {
    Scale(screen, "  ", number.size() < 2 ? " " + number : number, true);
  }
  for (const DayColumn& column : columns) DrawCell(screen, ChooseCell(level, column.Percent));
  RightEdge(screen, " \xB3");
}

}  // namespace

std::string TotalCell(double percent) {
  std::string cell = PercentText(percent);
  // Decided on the printed text, so that 9.95 to 9.99 (printed 10.0) and
  // 99.95 to 99.99 (printed 100.0) keep their cell 10 columns wide.
  const std::size_t width = std::max(kTotalCellWidth, cell.size() + kFewestTotalBlanks);
  cell.append(width - cell.size(), ' ');
  return cell;
}

ChartCell ChooseCell(int level, double percent) {
  if (level >= kTopLevel) return percent > kTopRowAbove ? ChartCell::CapCell : ChartCell::EmptyCell;
  if (level <= 0) return percent < kLevelStep ? ChartCell::CapCell : ChartCell::BodyCell;
  if (percent < level) return ChartCell::EmptyCell;
  return percent < level + kLevelStep ? ChartCell::CapCell : ChartCell::BodyCell;
}

std::string WithoutPipeCodes(std::string_view name) {
  std::string kept;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '|') {
      i += 2;
    } else {
      kept += name[i];
    }
  }
  return kept;
}

TwinScreen UsageGraph7Screen(std::span<const HistoryRecord, kWeekDays> days,
                             std::string_view bbsName) {
  std::array<DayColumn, kWeekDays> columns;
  for (std::size_t i = 0; i < kWeekDays; ++i) {
    const double percent = UsagePercent(days[i].UsageMinutes());
    columns[i] = {percent, TotalCell(percent), days[i].Date().substr(0, kLabelLength)};
  }
  const std::string name = WithoutPipeCodes(bbsName);
  TwinScreen screen;

  // 1: the top of the frame.
  screen.Ansi("[40m");
  screen.Ansi("[2J");
  screen.Ansi("[0;1;30;47m");
  screen.Text("\xDA");
  screen.Repeat(kHorizontal, kInnerWidth);
  screen.Ansi("[37m");
  screen.Text("\xBF");

  // 2: the title.
  LeftEdge(screen, kVertical);
  screen.Ansi("[0;31;47m");
  screen.Text(kTitle);
  screen.Text(name);
  screen.Repeat(" ", name.size() < kTitleNameWidth ? kTitleNameWidth - name.size() : 0);
  RightEdge(screen, kVertical);

  // 3: the rule under the title.
  LeftEdge(screen, kVertical);
  screen.Ansi("[0;34;47m");
  screen.Text("\xC4\xC4\xC4\xC4\xC4\xC2");
  screen.Repeat(kHorizontal, 72);
  RightEdge(screen, kVertical);

  // 4: each day's percentage.
  LeftEdge(screen, kVertical);
  screen.Ansi("[0;35;47m");
  screen.Text("Total");
  screen.Ansi("[34m");
  screen.Text(kVertical);
  screen.Text("  ");
  for (const DayColumn& column : columns) {
    screen.Ansi("[31m");
    screen.Text(column.Total);
  }
  RightEdge(screen, kVertical);

  // 5 to 15: the chart, 100% down to 0%.
  for (int level = kTopLevel; level >= 0; level -= kLevelStep) ChartRow(screen, level, columns);

  // 16: every column ends on the baseline.
  Scale(screen, "", " *** ", false);
  for (std::size_t i = 0; i < kWeekDays; ++i) {
    screen.Ansi("[30m");
    screen.Text("\xC0");
    screen.Ansi("[1;37m");
    screen.Text("\xC4\xC4\xC4\xC4\xC4\xD9");
    if (i + 1 < kWeekDays) screen.Text("   ");
  }
  RightEdge(screen, "    \xB3");

  // 17: the rule above the dates; the ANSI form ends it a column early, with
  // a blank before its right edge.
  LeftEdge(screen, kVertical);
  screen.Ansi("[0;34;47m");
  screen.Text("\xC4\xC4\xC4\xC4\xC4\xC5");
  screen.Repeat(kHorizontal, 71);
  RightEdge(screen, " \xB3", "\xC4\xB3");

  // 18: the dates, month and day.
  LeftEdge(screen, kVertical);
  screen.Text(" ");
  screen.Ansi("[0;35;47m");
  screen.Text("Date");
  screen.Ansi("[34m");
  screen.Text(kVertical);
  screen.Text("  ");
  for (const DayColumn& column : columns) {
    screen.Text(column.Label);
    screen.Text("     ");
  }
  RightEdge(screen, kVertical);

  // 19: the bottom of the frame.
  LeftEdge(screen, "\xC0");
  screen.Ansi("[37m");
  screen.Repeat(kHorizontal, kInnerWidth);
  screen.Text("\xD9");
  screen.Ansi("[40m");
  screen.Ansi("[0m");
  return screen;
}

}  // namespace vosket
