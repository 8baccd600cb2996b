#include "boardcheck/check_report.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/console.h"

namespace vosket {

namespace {

constexpr std::size_t kColumns = 5;

struct Column {
  std::string_view Heading;
  std::string CheckLine::*Text;  // none for the verdict column
};

constexpr std::array<Column, kColumns> kTable = {{
    {"", nullptr},
    {"What", &CheckLine::Role},
    {"DOS path", &CheckLine::DosPath},
    {"Host path", &CheckLine::HostPath},
    {"Found", &CheckLine::Finding},
}};

std::string_view VerdictText(Weight weight) {
  switch (weight) {
    case Weight::Problem:
      return "PROBLEM";
    case Weight::Note:
      return "note";
    case Weight::Fine:
      break;
  }
  return "ok";
}

int VerdictColour(Weight weight) {
  switch (weight) {
    case Weight::Problem:
      return colour::kLightRed;
    case Weight::Note:
      return colour::kYellow;
    case Weight::Fine:
      break;
  }
  return colour::kLightGreen;
}

std::string Cell(const CheckLine& line, const Column& column) {
  return column.Text == nullptr ? std::string(VerdictText(line.Verdict)) : line.*column.Text;
}

}  // namespace

int ReportBoardCheck(Console& console, const std::vector<CheckLine>& lines,
                     const std::string& wordsShown) {
  std::array<std::size_t, kColumns> widths{};
  for (std::size_t c = 0; c < kColumns; ++c) {
    widths[c] = kTable[c].Heading.size();
    for (const CheckLine& line : lines)
      widths[c] = std::max(widths[c], Cell(line, kTable[c]).size());
  }
  auto writeRow = [&](const std::array<std::string, kColumns>& cells, int verdictColour,
                      int textColour) {
    for (std::size_t c = 0; c < kColumns; ++c) {
      console.SetColour(c == 0 ? verdictColour : textColour);
      std::string cell = cells[c];
      // No blanks after the last column.
      if (c + 1 < kColumns) cell.resize(widths[c] + 2, ' ');
      console.Write(cell);
    }
    console.WriteLine();
  };

  console.SetColour(colour::kWhite);
  console.WriteLine("Board check: what a run of " + wordsShown + " would read and write");
  console.WriteLine();
  std::array<std::string, kColumns> heading;
  for (std::size_t c = 0; c < kColumns; ++c) heading[c] = kTable[c].Heading;
  writeRow(heading, colour::kLightCyan, colour::kLightCyan);
  std::size_t problems = 0;
  for (const CheckLine& line : lines) {
    std::array<std::string, kColumns> cells;
    for (std::size_t c = 0; c < kColumns; ++c) cells[c] = Cell(line, kTable[c]);
    writeRow(cells, VerdictColour(line.Verdict),
             line.Verdict == Weight::Problem ? colour::kWhite : colour::kLightGrey);
    if (line.Verdict == Weight::Problem) ++problems;
  }
  console.WriteLine();
  if (problems == 0) {
    console.SetColour(colour::kLightGreen);
    console.WriteLine("A nightly run of " + wordsShown + " would find everything it needs.");
    return 0;
  }
  console.SetColour(colour::kLightRed);
  console.WriteLine("A nightly run of " + wordsShown +
                    " would not find everything: " + std::to_string(problems) +
                    (problems == 1 ? " problem" : " problems") + " above.");
  return 1;
}

}  // namespace vosket
