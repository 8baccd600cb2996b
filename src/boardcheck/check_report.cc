#include "boardcheck/check_report.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/console/console.h"

namespace vosket {

namespace {

constexpr std::size_t kColumns = 5;
/// The blanks after each column but the last.
constexpr std::size_t kGap = 2;
/// Where a narrow terminal shows a line's paths, under its role.
constexpr std::size_t kPathIndent = 8;
/// Narrower terminals are taken as this wide: a path then still gets a few
/// characters a line.
constexpr std::size_t kNarrowest = 24;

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

int TextColour(Weight weight) {
  return weight == Weight::Problem ? colour::kWhite : colour::kLightGrey;
}

std::string Cell(const CheckLine& line, const Column& column) {
  return column.Text == nullptr ? std::string(VerdictText(line.Verdict)) : line.*column.Text;
}

/// `text` in lines of at most `width` characters, broken at blanks where it
/// can be and inside a word longer than a line.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    while (line.size() + word.size() > width) {
      const std::size_t room = width - line.size();
      line += word.substr(0, room);
      word.remove_prefix(room);
      lines.push_back(std::move(line));
      line.clear();
    }
    line += word;
  }
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

class Report {
 public:
  Report(Console& console, const std::vector<CheckLine>& lines) : console_(console) {
    for (std::size_t c = 0; c < kColumns; ++c) {
      widths_[c] = kTable[c].Heading.size();
      for (const CheckLine& line : lines) {
        widths_[c] = std::max(widths_[c], Cell(line, kTable[c]).size());
      }
    }
    std::size_t tableWidth = 0;
    for (std::size_t c = 0; c < kColumns; ++c)
      tableWidth += widths_[c] + (c + 1 < kColumns ? kGap : 0);
    // Off a terminal every file has one row, so that grep finds it whole.
    if (console.ShowsOnTerminal()) {
      screenWidth_ = std::max(console.Columns(), kNarrowest);
      narrow_ = tableWidth > screenWidth_;
    }
  }

  /// A line of the report's own text, broken to fit a terminal.
  void WriteText(const std::string& text) {
    if (screenWidth_ == 0) {
      console_.WriteLine(text);
      return;
    }
    for (const std::string& line : Wrapped(text, screenWidth_)) console_.WriteLine(line);
  }

  void WriteHeading() {
    std::array<std::string, kColumns> heading;
    for (std::size_t c = 0; c < kColumns; ++c) heading[c] = kTable[c].Heading;
    if (narrow_) {
      WriteNarrowRow(heading[0], heading[1], heading[4], colour::kLightCyan, colour::kLightCyan);
    } else {
      WriteRow(heading, colour::kLightCyan, colour::kLightCyan);
    }
  }

  void WriteLine(const CheckLine& line) {
    const int verdictColour = VerdictColour(line.Verdict);
    const int textColour = TextColour(line.Verdict);
    if (!narrow_) {
      std::array<std::string, kColumns> cells;
      for (std::size_t c = 0; c < kColumns; ++c) cells[c] = Cell(line, kTable[c]);
      WriteRow(cells, verdictColour, textColour);
      return;
    }
    WriteNarrowRow(std::string(VerdictText(line.Verdict)), line.Role, line.Finding, verdictColour,
                   textColour);
    WritePaths(line);
  }

 private:
  void WriteRow(const std::array<std::string, kColumns>& cells, int verdictColour, int textColour) {
    for (std::size_t c = 0; c < kColumns; ++c) {
      console_.SetColour(c == 0 ? verdictColour : textColour);
      std::string cell = cells[c];
      // No blanks after the last column.
      if (c + 1 < kColumns) cell.resize(widths_[c] + kGap, ' ');
      console_.Write(cell);
    }
    console_.WriteLine();
  }

  /// The verdict, the role and the finding, each of the last two broken
  /// within its column.
  void WriteNarrowRow(const std::string& verdict, const std::string& role,
                      const std::string& finding, int verdictColour, int textColour) {
    const std::size_t verdictWidth = widths_[0] + kGap;
    const std::size_t rest = screenWidth_ - verdictWidth;
    const std::size_t roleWidth = std::min(widths_[1], (rest - kGap) / 2);
    const std::size_t findingWidth = rest - roleWidth - kGap;
    const std::vector<std::string> roleLines = Wrapped(role, roleWidth);
    const std::vector<std::string> findingLines = Wrapped(finding, findingWidth);
    for (std::size_t i = 0; i < std::max(roleLines.size(), findingLines.size()); ++i) {
      std::string lead = i == 0 ? verdict : "";
      lead.resize(verdictWidth, ' ');
      console_.SetColour(verdictColour);
      console_.Write(lead);
      console_.SetColour(textColour);
      std::string text = i < roleLines.size() ? roleLines[i] : "";
      if (i < findingLines.size()) {
        text.resize(roleWidth + kGap, ' ');
        text += findingLines[i];
      }
      console_.WriteLine(text);
    }
  }

  /// The DOS path and, in brackets as the runtime error line shows it, the
  /// host path, indented on lines of their own.
  void WritePaths(const CheckLine& line) {
    if (line.DosPath.empty() && line.HostPath.empty()) return;
    const std::size_t width = screenWidth_ - kPathIndent;
    const std::string host = line.HostPath.empty() ? "" : "[" + line.HostPath + "]";
    std::vector<std::string> pieces;
    if (line.DosPath.size() + 1 + host.size() <= width) {
      pieces.push_back(line.DosPath + (host.empty() ? "" : " " + host));
    } else {
      for (const std::string& text : {line.DosPath, host}) {
        for (std::size_t at = 0; at < text.size(); at += width)
          pieces.push_back(text.substr(at, width));
      }
    }
    console_.SetColour(colour::kLightGrey);
    for (const std::string& piece : pieces) {
      console_.WriteLine(std::string(kPathIndent, ' ') + piece);
    }
  }

  Console& console_;
  std::array<std::size_t, kColumns> widths_{};
  /// The terminal's width; 0 off a terminal, where lines are not broken.
  std::size_t screenWidth_ = 0;
  /// The table is wider than the terminal: each line's paths go below it.
  bool narrow_ = false;
};

}  // namespace

int ReportBoardCheck(Console& console, const std::vector<CheckLine>& lines,
                     const std::string& wordsShown) {
  Report report(console, lines);
  console.SetColour(colour::kWhite);
  report.WriteText("Board check: what a run of " + wordsShown + " would read and write");
  console.WriteLine();
  report.WriteHeading();
  std::size_t problems = 0;
  for (const CheckLine& line : lines) {
    report.WriteLine(line);
    if (line.Verdict == Weight::Problem) ++problems;
  }
  console.WriteLine();
  if (problems == 0) {
    console.SetColour(colour::kLightGreen);
    report.WriteText("A nightly run of " + wordsShown + " would find everything it needs.");
    return 0;
  }
  console.SetColour(colour::kLightRed);
  report.WriteText("A nightly run of " + wordsShown +
                   " would not find everything: " + std::to_string(problems) +
                   (problems == 1 ? " problem" : " problems") + " above.");
  return 1;
}

}  // namespace vosket
