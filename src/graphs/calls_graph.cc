#include "graphs/calls_graph.h"

#include <cstdint>
#include <string>

#include "output/bulletin_lines.h"

namespace vosket {

namespace {

constexpr std::uint32_t kCallsPerCell = 3;
constexpr std::size_t kFooterRuleLength = 65;

/// What the two forms do differently; everything else is one row description.
struct CallsGraphForm {
  /// The ANSI title starts with a blank after its cursor move.
  std::string_view TitleIndent;
  /// Before the rule "│": the ANSI rule stands one column further right.
  std::string_view RuleIndent;
  /// Bar cells of the 1st, 3rd ... row and of the 2nd, 4th ... row.
  std::string_view BarCells[2];
  std::string_view NoCallsIndent;
  /// Puts the footer's corner under the rule.
  std::string_view FooterIndent;
};

constexpr CallsGraphForm kAnsiForm{" ", " ", {"\xDB", "\xDB"}, "   ", "         "};
constexpr CallsGraphForm kPlainForm{"", "", {"\xDB", "\xB0"}, "  ", "        "};

// Row colours of the ANSI form, 1st, 3rd ... row and 2nd, 4th ... row.
constexpr std::string_view kRowColours[2] = {"[35m", "[37m"};

// An 8-character date puts the rule in column 10 (ANSI) or 9 (plain), and the
// footer's corner under it.
static_assert(8 + kAnsiForm.RuleIndent.size() == kAnsiForm.FooterIndent.size());
static_assert(8 + kPlainForm.RuleIndent.size() == kPlainForm.FooterIndent.size());

}  // namespace

TwinScreen CallsGraphScreen(std::span<const HistoryRecord> days, std::string_view bbsName,
                            const UtilityConfig& config) {
  TwinScreen screen;

  screen.Ansi("[2J").EndLine();
  screen.Ansi("[5C").Ansi("[0;32;1;44m").Differ(kAnsiForm.TitleIndent, kPlainForm.TitleIndent);
  screen.Text("Number of Calls/Day on ").Ansi("[0;31;1;44m").Text(bbsName);
  screen.Ansi("[0;32;1;44m").Text(" for the last 15 Days").EndLine();
  screen.Ansi("[0m").EndLine();

  std::size_t row = 0;
  for (const HistoryRecord& day : days) {
    const std::uint16_t calls = day.DayCalls();
    const std::size_t toggle = row++ % 2;
    const std::size_t cells = calls / kCallsPerCell;
    screen.Ansi("[0m").Ansi("[34;1m").Text(day.Date()).Ansi("[0m").Ansi("[31m");
    screen.Differ(kAnsiForm.RuleIndent, kPlainForm.RuleIndent).Text("\xB3").Ansi("[0m");
    screen.Ansi(kRowColours[toggle]);
    screen.Differ(Repeated(kAnsiForm.BarCells[toggle], cells),
                  Repeated(kPlainForm.BarCells[toggle], cells));
    screen.Text("  ").Text(std::to_string(calls)).EndLine();
  }
  if (days.empty()) {
    screen.Ansi("[31;40m").Differ(kAnsiForm.NoCallsIndent, kPlainForm.NoCallsIndent);
    screen.Text("No Calls to Date!").Ansi("[0m").EndLine().EndLine();
  }

  screen.Ansi("[31m").Differ(kAnsiForm.FooterIndent, kPlainForm.FooterIndent).Text("\xC0");
  screen.Repeat("\xC4", kFooterRuleLength).EndLine();
  screen.Ansi("[0m").EndAnsiLine();
  WritePauseLine(screen, config);
  return screen;
}

}  // namespace vosket
