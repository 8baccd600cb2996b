#include "graphs/usage_graph_15.h"

#include <string>

#include "graphs/usage_percent.h"
#include "output/bulletin_file.h"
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
constexpr UsageGraph15Form kTextForm{" \xBA", {"\xDB", " "}, {"\xB2", "\xB0"}};

// Bar colours of the ANSI form, 1st, 3rd ... row and 2nd, 4th ... row.
constexpr std::string_view kBarColours[2] = {"[31;40;1m", "[34;40;1m"};

}  // namespace

std::string UsageRowEnd(double percent, GraphForm form) {
  const std::string text = PercentText(percent);
  // Decided on the printed text, so that 99.95 to 99.99, printed 100.0,
  // stands where 100.0 does.
  const bool pads = form == GraphForm::Ansi && text.size() < kWidestUsualPercent;
  return (pads ? "  " : " ") + text + "%   ";
}

void WriteUsageGraph15Form(BulletinFile& file, GraphForm form, std::size_t recordCount,
                           std::span<const HistoryRecord> days, std::string_view bbsName,
                           const UtilityConfig& config) {
  const UsageGraph15Form& look = form == GraphForm::Ansi ? kAnsiForm : kTextForm;
  GraphCanvas canvas(file, form);
  const std::size_t titleDays = recordCount > kTitleDays ? kTitleDays : recordCount;

  canvas.Ansi("[2J");
  canvas.Ansi("[0m");
  canvas.EndLine();
  canvas.Ansi("[33;1;44m");
  canvas.Text("Percent Usage for the Last " + std::to_string(titleDays) + " Days on ");
  canvas.Text(bbsName);
  canvas.EndLine();
  canvas.EndLine();

  std::size_t row = 0;
  for (const HistoryRecord& day : days) {
    const double percent = UsagePercent(day.UsageMinutes());
    const auto filled = static_cast<std::size_t>(BarLength(percent));
    const std::size_t toggle = row++ % 2;
    canvas.Ansi("[32;1;40m");
    canvas.Text(day.Date());
    canvas.Ansi("[37;1;40m");
    canvas.Text(look.Rule);
    canvas.Ansi("[0m");
    canvas.Ansi(kBarColours[toggle]);
    canvas.Repeat(look.Filled[toggle], filled);
    canvas.Repeat(look.Unfilled[toggle], kBarCells - filled);
    canvas.Text(UsageRowEnd(percent, form));
    canvas.EndLine();
  }

  canvas.Ansi("[37;1;40m");
  canvas.Text("         \xC8");
  canvas.Repeat("\xCD", kFooterRuleLength);
  canvas.EndLine();
  canvas.AnsiLine("[0m");
  WritePauseLine(file, config);
}

}  // namespace vosket
