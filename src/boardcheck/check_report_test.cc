#include "boardcheck/check_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/memory_console.h"

namespace vosket {
namespace {

const std::vector<CheckLine> kLines = {
    {"user records", "DATA\\USERS.DAT", "/srv/dos/BBS/DATA/USERS.DAT", "present, 40 records",
     Weight::Fine},
    {"download folder of area Utilities & Archivers", R"(C:\BBS\FILES\UTILS\)", "",
     R"(resolving C:\BBS\FILES\UTILS\ (drive C: is mapped to /srv/)" + std::string(90, 'x') +
         ", which is no folder; check VOSKET_DRIVE_C)",
     Weight::Problem},
    {"FOO", "", "", "Unknown word ignored: FOO", Weight::Problem},
};

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CheckReport, OffATerminalEachFileHasOneRow) {
  MemoryConsole console;
  console.SetColumns(40);
  EXPECT_EQ(ReportBoardCheck(console, kLines, "M FOO"), 1);
  const std::vector<std::string> lines = LinesOf(console.Text());
  ASSERT_EQ(lines.size(), 8U) << console.Text();
  EXPECT_EQ(lines[0], "Board check: what a run of M FOO would read and write");
  EXPECT_EQ(lines[3],
            "ok       user records                                   DATA\\USERS.DAT       "
            "/srv/dos/BBS/DATA/USERS.DAT  present, 40 records");
  EXPECT_TRUE(
      lines[4].starts_with("PROBLEM  download folder of area Utilities & Archivers  "
                           "C:\\BBS\\FILES\\UTILS\\"));
  EXPECT_EQ(lines[7], "A nightly run of M FOO would not find everything: 2 problems above.");
}

TEST(CheckReport, OnANarrowTerminalNoLineIsWiderAndThePathsStandBelowTheirRow) {
  for (const std::size_t columns : {std::size_t{80}, std::size_t{50}, std::size_t{30}}) {
    MemoryConsole console;
    console.SetShowsOnTerminal(true);
    console.SetColumns(columns);
    EXPECT_EQ(ReportBoardCheck(console, kLines, "M FOO"), 1);
    const std::vector<std::string> lines = LinesOf(console.Text());
    for (const std::string& line : lines) EXPECT_LE(line.size(), columns) << line;
    if (columns != 80) continue;
    EXPECT_EQ(lines[2], "         What                                Found");
    EXPECT_EQ(lines[3], "ok       user records                        present, 40 records");
    EXPECT_EQ(lines[4], "        DATA\\USERS.DAT [/srv/dos/BBS/DATA/USERS.DAT]");
    EXPECT_EQ(lines[5],
              "PROBLEM  download folder of area Utilities   resolving C:\\BBS\\FILES\\UTILS\\");
    EXPECT_EQ(lines[6], "         & Archivers                         (drive C: is mapped to");
    // A note without a file has no line of paths.
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[lines.size() - 3],
              "PROBLEM  FOO                                 Unknown word ignored: FOO");
  }
}

TEST(CheckReport, ATableThatFitsTheTerminalKeepsItsRows) {
  MemoryConsole console;
  console.SetShowsOnTerminal(true);
  console.SetColumns(400);
  ReportBoardCheck(console, kLines, "M FOO");
  MemoryConsole offTerminal;
  ReportBoardCheck(offTerminal, kLines, "M FOO");
  EXPECT_EQ(console.Text(), offTerminal.Text());
}

}  // namespace
}  // namespace vosket
