#include "userlists/phone_prefix_bulletin.h"

#include <string>

#include "output/bulletin_lines.h"
#include "userlists/prefix_table.h"
#include "userlists/twin_bulletin.h"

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

TwinLine RuleLine() { return TwinLine().Code("[36;40;1m").Put(std::string(kRuleLength, '-')); }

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
  explicit Pager(TwinBulletin& bulletin) : bulletin_(bulletin) {}

  void DataLine(const TwinLine& line) {
    bulletin_.WriteLine(line);
    if (++lines_ == kPageLines) {
      bulletin_.WriteLine(TwinLine().Put(kPauseLine));
      lines_ = 1;
    }
  }

 private:
  TwinBulletin& bulletin_;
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

void WritePhonePrefixBulletin(TwinBulletin& bulletin, const PrefixTable& table,
                              std::string_view bbsName) {
  bulletin.WriteLine(TwinLine()
                         .Code("[31;40;1m")
                         .Put("Number of Users per Phone Prefix on " + std::string(bbsName)));
  bulletin.WriteLine(RuleLine());

  Pager pager(bulletin);
  bool green = true;
  std::int64_t accounted = 0;
  std::int64_t groupTotal = 0;
  for (const PrefixTable::Line& line : table.Lines) {
    if (line.IsTotalLine()) {
      const std::size_t blanks =
          line.Text.size() < kTotalIndent ? kTotalIndent - line.Text.size() : 0;
      pager.DataLine(TwinLine()
                         .Put(std::string(blanks, ' '))
                         .Code("[36;40;1m")
                         .Put("Total for " + line.Text.substr(1) + " = ")
                         .Number(groupTotal, kGroupTotalWidth)
                         .Put("  (" + ShareText(groupTotal, table.Users) + " %)"));
      groupTotal = 0;
      continue;
    }
    pager.DataLine(TwinLine()
                       .Code("[33;40;1m")
                       .Put(line.Text)
                       .Code("[34;40;1m")
                       .Put(" > ")
                       .Code(green ? "[32;40;1m" : "[37;40;1m")
                       .Put(Bar(line.PrefixCount) + " ")
                       .Number(line.PrefixCount));
    green = !green;
    accounted += line.PrefixCount;
    groupTotal += line.PrefixCount;
  }
  pager.DataLine(RuleLine());

  bulletin.WriteLine(
      TwinLine().Code("[35;40;1m").Put("Number of Users Accounted For  > ").Number(accounted));
  bulletin.WriteLine(
      TwinLine().Put("Number of Users Not Found      > ").Number(table.Users - accounted));
  bulletin.WriteLine(TwinLine().Put("Total Number of Users on BBS   > ").Number(table.Users));
  bulletin.WriteAnsiLine(TwinLine().Code("[0m"));
  bulletin.WriteLine(TwinLine().Put(kTwoUsers).Put(" = 2 Users  ").Put(kOneUser).Put(" = 1 User"));
}

}  // namespace vosket
