#include "graphs/calls_graph.h"

#include <cstdint>
#include <string>

#include "output/bulletin_file.h"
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
constexpr CallsGraphForm kTextForm{"", "", {"\xDB", "\xB0"}, "  ", "        "};

// Row colours of the ANSI form, 1st, 3rd ... row and 2nd, 4th ... row.
constexpr std::string_view kRowColours[2] = {"[35m", "[37m"};

// An 8-character date puts the rule in column 10 (ANSI) or 9 (text), and the
// footer's corner under it.
static_assert(8 + kAnsiForm.RuleIndent.size() == kAnsiForm.FooterIndent.size());
static_assert(8 + kTextForm.RuleIndent.size() == kTextForm.FooterIndent.size());

}  // namespace

void WriteCallsGraphForm(BulletinFile& file, GraphForm form, std::span<const HistoryRecord> days,
                         std::string_view bbsName, const UtilityConfig& config) {
  const CallsGraphForm& look = form == GraphForm::Ansi ? kAnsiForm : kTextForm;
  GraphCanvas canvas(file, form);

  canvas.Ansi("[2J");
  canvas.EndLine();
  canvas.Ansi("[5C");
  canvas.Ansi("[0;32;1;44m");
  canvas.Text(look.TitleIndent);
  canvas.Text("Number of Calls/Day on ");
  canvas.Ansi("[0;31;1;44m");
  canvas.Text(bbsName);
  canvas.Ansi("[0;32;1;44m");
  canvas.Text(" for the last 15 Days");
  canvas.EndLine();
  canvas.Ansi("[0m");
  canvas.EndLine();

  std::size_t row = 0;
  for (const HistoryRecord& day : days) {
    const std::uint16_t calls = day.DayCalls();
    const std::size_t toggle = row++ % 2;
    canvas.Ansi("[0m");
    canvas.Ansi("[34;1m");
    canvas.Text(day.Date());
    canvas.Ansi("[0m");
    canvas.Ansi("[31m");
    canvas.Text(look.RuleIndent);
    canvas.Text("\xB3");
    canvas.Ansi("[0m");
    canvas.Ansi(kRowColours[toggle]);
    canvas.Repeat(look.BarCells[toggle], calls / kCallsPerCell);
    canvas.Text("  ");
    canvas.Text(std::to_string(calls));
    canvas.EndLine();
  }
  if (days.empty()) {
    canvas.Ansi("[31;40m");
    canvas.Text(look.NoCallsIndent);
    canvas.Text("No Calls to Date!");
    canvas.Ansi("[0m");
    canvas.EndLine();
    canvas.EndLine();
  }

  canvas.Ansi("[31m");
  canvas.Text(look.FooterIndent);
  canvas.Text("\xC0");
  canvas.Repeat("\xC4", kFooterRuleLength);
  canvas.EndLine();
  canvas.AnsiLine("[0m");
  WritePauseLine(file, config);
}

}  // namespace vosket
