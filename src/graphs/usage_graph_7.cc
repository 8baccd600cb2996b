#include "graphs/usage_graph_7.h"

#include <algorithm>
#include <array>

#include "graphs/usage_percent.h"
#include "output/bulletin_file.h"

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

void DrawCell(GraphCanvas& canvas, ChartCell cell) {
  switch (cell) {
    case ChartCell::CapCell:
      canvas.Ansi("[30m");
      canvas.Text("\xDA\xC4\xC4\xC4\xC4\xC4");
      canvas.Ansi("[1;37m");
      canvas.Text("\xBF   ");
      break;
    case ChartCell::BodyCell:
      canvas.Ansi("[1;30m");
      canvas.Text("\xB3     ");
      canvas.Ansi("[37m");
      canvas.Text("\xB3   ");
      break;
    case ChartCell::EmptyCell:
      canvas.Text("          ");
      break;
  }
}

/// The left edge of a row: dark grey on the ANSI form's white background.
void LeftEdge(GraphCanvas& canvas, std::string_view edge) {
  canvas.Ansi("[30m");
  canvas.Text(edge);
}

/// The right edge: bright white.
void RightEdge(GraphCanvas& canvas, std::string_view edge) {
  canvas.Ansi("[1;37m");
  canvas.Text(edge);
}

/// A chart row's scale, " 100%" to "   0%" or " *** ", and its rule.
void Scale(GraphCanvas& canvas, std::string_view lead, std::string_view level, bool withPercent) {
  LeftEdge(canvas, kVertical);
  canvas.Ansi("[0;35;47m");
  canvas.Text(lead);
  canvas.Ansi("[0;34;47m");
  canvas.Text(level);
  if (withPercent) {
    canvas.Ansi("[35m");
    canvas.Text("%");
  }
  canvas.Ansi("[34m");
  canvas.Text(kVertical);
  canvas.Text(" ");
}

void ChartRow(GraphCanvas& canvas, int level, const std::array<DayColumn, kWeekDays>& columns) {
  const std::string number = std::to_string(level);
  if (level == kTopLevel) {
    Scale(canvas, "", " " + number, true);
  } else {
    Scale(canvas, "  ", number.size() < 2 ? " " + number : number, true);
  }
  for (const DayColumn& column : columns) DrawCell(canvas, ChooseCell(level, column.Percent));
  RightEdge(canvas, " \xB3");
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

void WriteUsageGraph7Form(BulletinFile& file, GraphForm form,
                          std::span<const HistoryRecord, kWeekDays> days,
                          std::string_view bbsName) {
  std::array<DayColumn, kWeekDays> columns;
  for (std::size_t i = 0; i < kWeekDays; ++i) {
    const double percent = UsagePercent(days[i].UsageMinutes());
    columns[i] = {percent, TotalCell(percent), days[i].Date().substr(0, kLabelLength)};
  }
  const std::string name = WithoutPipeCodes(bbsName);
  GraphCanvas canvas(file, form);

  // 1: the top of the frame.
  canvas.Ansi("[40m");
  canvas.Ansi("[2J");
  canvas.Ansi("[0;1;30;47m");
  canvas.Text("\xDA");
  canvas.Repeat(kHorizontal, kInnerWidth);
  canvas.Ansi("[37m");
  canvas.Text("\xBF");

  // 2: the title.
  LeftEdge(canvas, kVertical);
  canvas.Ansi("[0;31;47m");
  canvas.Text(kTitle);
  canvas.Text(name);
  canvas.Repeat(" ", name.size() < kTitleNameWidth ? kTitleNameWidth - name.size() : 0);
  RightEdge(canvas, kVertical);

  // 3: the rule under the title.
  LeftEdge(canvas, kVertical);
  canvas.Ansi("[0;34;47m");
  canvas.Text("\xC4\xC4\xC4\xC4\xC4\xC2");
  canvas.Repeat(kHorizontal, 72);
  RightEdge(canvas, kVertical);

  // 4: each day's percentage.
  LeftEdge(canvas, kVertical);
  canvas.Ansi("[0;35;47m");
  canvas.Text("Total");
  canvas.Ansi("[34m");
  canvas.Text(kVertical);
  canvas.Text("  ");
  for (const DayColumn& column : columns) {
    canvas.Ansi("[31m");
    canvas.Text(column.Total);
  }
  RightEdge(canvas, kVertical);

  // 5 to 15: the chart, 100% down to 0%.
  for (int level = kTopLevel; level >= 0; level -= kLevelStep) ChartRow(canvas, level, columns);

  // 16: every column ends on the baseline.
  Scale(canvas, "", " *** ", false);
  for (std::size_t i = 0; i < kWeekDays; ++i) {
    canvas.Ansi("[30m");
    canvas.Text("\xC0");
    canvas.Ansi("[1;37m");
    canvas.Text("\xC4\xC4\xC4\xC4\xC4\xD9");
    if (i + 1 < kWeekDays) canvas.Text("   ");
  }
  RightEdge(canvas, "    \xB3");

  // 17: the rule above the dates; the ANSI form ends it a column early, with
  // a blank before its right edge.
  LeftEdge(canvas, kVertical);
  canvas.Ansi("[0;34;47m");
  canvas.Text("\xC4\xC4\xC4\xC4\xC4\xC5");
  canvas.Repeat(kHorizontal, 71);
  RightEdge(canvas, form == GraphForm::Ansi ? " \xB3" : "\xC4\xB3");

  // 18: the dates, month and day.
  LeftEdge(canvas, kVertical);
  canvas.Text(" ");
  canvas.Ansi("[0;35;47m");
  canvas.Text("Date");
  canvas.Ansi("[34m");
  canvas.Text(kVertical);
  canvas.Text("  ");
  for (const DayColumn& column : columns) {
    canvas.Text(column.Label);
    canvas.Text("     ");
  }
  RightEdge(canvas, kVertical);

  // 19: the bottom of the frame.
  LeftEdge(canvas, "\xC0");
  canvas.Ansi("[37m");
  canvas.Repeat(kHorizontal, kInnerWidth);
  canvas.Text("\xD9");
  canvas.Ansi("[40m");
  canvas.Ansi("[0m");
}

}  // namespace vosket
