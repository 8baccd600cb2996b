#include "graphs/usage_graph_15.h"

#include <string>

#include "graphs/usage_percent.h"
#include "output/bulletin_lines.h"

namespace vosket {

namespace {

constexpr std::size_t kTitleDays = 15;
constexpr std::size_t kBarCells = 40;
constexpr std::size_t kFooterRuleLength = 48;
/// "100.0": a shorter percentage gets one more blank before it in the ANSI form.
constexpr std::size_t kWidestUsualPercent = 5;

/// What the two forms do differently; everything else is one row description.
struct UsageGraph15Form {
  /// After the date: the ANSI form leaves a blank after the rule.
  std::string_view Rule;
  /// Filled and unfilled cells of the 1st, 3rd ... row and of the 2nd, 4th ... row.
  std::string_view Filled[2];
  std::string_view Unfilled[2];
};

constexpr UsageGraph15Form kAnsiForm{" \xBA ", {"\xDB", "\xDB"}, {"\xB0", "\xB0"}};
constexpr UsageGraph15Form kPlainForm{" \xBA", {"\xDB", " "}, {"\xB2", "\xB0"}};

// Bar colours of the ANSI form, 1st, 3rd ... row and 2nd, 4th ... row.
constexpr std::string_view kBarColours[2] = {"[31;40;1m", "[34;40;1m"};

}  // namespace

std::string UsageRowEnd(double percent, ScreenForm form) {
  const std::string text = PercentText(percent);
  // Decided on the printed text, so that 99.95 to 99.99, printed 100.0,
  // stands where 100.0 does.
  const bool pads = form == ScreenForm::Ansi && text.size() < kWidestUsualPercent;
  return (pads ? "  " : " ") + text + "%   ";
}

TwinScreen UsageGraph15Screen(std::size_t recordCount, std::span<const HistoryRecord> days,
                              std::string_view bbsName, const UtilityConfig& config) {
  TwinScreen screen;
  const std::size_t titleDays = recordCount > kTitleDays ? kTitleDays : recordCount;

  screen.Ansi("[2J").Ansi("[0m").EndLine();
  screen.Ansi("[33;1;44m");
  screen.Text("Percent Usage for the Last " + std::to_string(titleDays) + " Days on ");
  screen.Text(bbsName).EndLine().EndLine();

  std::size_t row = 0;
  for (const HistoryRecord& day : days) {
    const double percent = UsagePercent(day.UsageMinutes());
    const auto filled = static_cast<std::size_t>(BarLength(percent));
    const std::size_t toggle = row++ % 2;
    screen.Ansi("[32;1;40m").Text(day.Date()).Ansi("[37;1;40m");
    screen.Differ(kAnsiForm.Rule, kPlainForm.Rule).Ansi("[0m").Ansi(kBarColours[toggle]);
    screen.Differ(Repeated(kAnsiForm.Filled[toggle], filled),
                  Repeated(kPlainForm.Filled[toggle], filled));
    screen.Differ(Repeated(kAnsiForm.Unfilled[toggle], kBarCells - filled),
                  Repeated(kPlainForm.Unfilled[toggle], kBarCells - filled));
    screen.Differ(UsageRowEnd(percent, ScreenForm::Ansi), UsageRowEnd(percent, ScreenForm::Plain));
    screen.EndLine();
  }

  screen.Ansi("[37;1;40m").Text("         \xC8").Repeat("\xCD", kFooterRuleLength).EndLine();
  screen.Ansi("[0m").EndAnsiLine();
  WritePauseLine(screen, config);
  return screen;
}

}  // namespace vosket
