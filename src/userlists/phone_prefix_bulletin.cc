#include "userlists/phone_prefix_bulletin.h"

#include <string>

#include "output/bulletin_lines.h"
#include "output/twin_screen.h"
#include "userlists/prefix_table.h"

namespace vosket {

namespace {

constexpr std::size_t kRuleLength = 71;
// A group's " = " ends in column 52 while its name is shorter than 40 characters.
constexpr std::size_t kTotalIndent = 40;
constexpr int kGroupTotalWidth = 4;
// The BBS pauses after this many data lines of a page.
constexpr int kPageLines = 20;

constexpr std::string_view kTwoUsers = "\xDB";
constexpr std::string_view kOneUser = "\xB2";

void Rule(TwinScreen& screen) { screen.Ansi("[36;40;1m").Text(std::string(kRuleLength, '-')); }

// Two users to a full block, and a shaded block for an odd one.
std::string Bar(std::int64_t count) {
  std::string bar;
  for (std::int64_t cell = 0; cell < count / 2; ++cell) bar += kTwoUsers;
  if (count % 2 != 0) bar += kOneUser;
  return bar;
}

/// Counts the data lines of a page and writes the pause line when it is full.
class Pager {
 public:
  explicit Pager(TwinScreen& screen) : screen_(screen) {}

  /// Ends a data line.
  void EndDataLine() {
    screen_.EndLine();
    if (++lines_ == kPageLines) {
      screen_.Text(kPauseLine).EndLine();
      lines_ = 1;
    }
  }

 private:
  TwinScreen& screen_;
  int lines_ = 0;
};

}  // namespace

std::string ShareText(std::int64_t part, std::int64_t whole) {
  const std::int64_t hundredths = whole == 0 ? 0 : (20000 * part + whole) / (2 * whole);
  std::string cents = std::to_string(hundredths % 100);
  if (cents.size() == 1) cents.insert(0, 1, '0');
  // Never narrower than the two columns the share is aligned in.
  return std::to_string(hundredths / 100) + "." + cents;
}

TwinScreen PhonePrefixScreen(const PrefixTable& table, std::string_view bbsName) {
  TwinScreen screen;
  screen.Ansi("[31;40;1m").Text("Number of Users per Phone Prefix on " + std::string(bbsName));
  screen.EndLine();
  Rule(screen);
  screen.EndLine();

  Pager pager(screen);
  bool green = true;
  std::int64_t accounted = 0;
  std::int64_t groupTotal = 0;
  for (const PrefixTable::Line& line : table.Lines) {
    if (line.IsTotalLine()) {
      const std::size_t blanks =
          line.Text.size() < kTotalIndent ? kTotalIndent - line.Text.size() : 0;
      screen.Text(std::string(blanks, ' ')).Ansi("[36;40;1m");
      screen.Text("Total for " + line.Text.substr(1) + " = ").Number(groupTotal, kGroupTotalWidth);
      screen.Text("  (" + ShareText(groupTotal, table.Users) + " %)");
      pager.EndDataLine();
      groupTotal = 0;
      continue;
    }
    screen.Ansi("[33;40;1m").Text(line.Text).Ansi("[34;40;1m").Text(" > ");
    screen.Ansi(green ? "[32;40;1m" : "[37;40;1m").Text(Bar(line.PrefixCount) + " ");
    screen.Number(line.PrefixCount);
    pager.EndDataLine();
    green = !green;
    accounted += line.PrefixCount;
    groupTotal += line.PrefixCount;
  }
  Rule(screen);
  pager.EndDataLine();

  screen.Ansi("[35;40;1m").Text("Number of Users Accounted For  > ").Number(accounted).EndLine();
  screen.Text("Number of Users Not Found      > ").Number(table.Users - accounted).EndLine();
  screen.Text("Total Number of Users on BBS   > ").Number(table.Users).EndLine();
  screen.Ansi("[0m").EndAnsiLine();
  screen.Text(kTwoUsers).Text(" = 2 Users  ").Text(kOneUser).Text(" = 1 User").EndLine();
  return screen;
}

}  // namespace vosket
