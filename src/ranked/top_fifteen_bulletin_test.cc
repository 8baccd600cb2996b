/*
 * Pins the six bulletins byte for byte and then runs the command words that write them to disk.
 * The first group of tests passes a hand-filled table straight to the two writers and compares the
 * result with expected lines spelled out here, so a layout change has to be made in both places.
 * The second group calls RunRankingWord on a WordFixture inside a temporary directory and judges
 * it by the console transcript, the fixture's user and top tables, and the files left behind. The
 * returned WordOutcome is not examined.
 */
#include "ranked/top_fifteen_bulletin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "output/bulletin_file.h"
#include "platform/process/run_error.h"
#include "ranked/ranked.h"
#include "support/memory_console.h"
#include "support/temp_directory.h"
#include "words/word_context.h"

namespace vosket {
namespace {

// Puts a carriage return and line feed after each line, the last one included, so that the result
// can be compared with the whole content of a bulletin and not just with its lines.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The fixture: four users, among them a name of 31 characters, one with the
// characters RIPscrip must escape and one of exactly 25; rows 5 to 15 unfilled.
TopFifteenTable FixtureTop() {
  // The table starts out default-constructed, and the expected screens rely on that: rows 5 to 15
  // must come out with a blank name and the value 0.
  TopFifteenTable top;
  top.TopNames[0] = "SYSOP";
  // A short name shows the ordinary case, in which padding fills the name column: for M, 5
  // characters and 24 spaces make up the 29 columns.
  top.TopNames[1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
  // At 31 characters this name overflows the name column of five members and fits only that of
  // ULK, which is 32 wide. In the RIP scene it exceeds the shared name and value width of all six,
  // 25 or 28, so the value follows it directly.
  top.TopNames[2] = "Pipe|Bang!Back\\Slash";
  // In memory this is 20 characters, because the doubled backslash is a single one. Escaping makes
  // it 23 in the RIP scene, while the padding must still be computed from 20; for M that leaves 5
  // columns, so 12 is preceded by three spaces.
  top.TopNames[3] = "TWENTY-FIVE CHARACTERS...";
  // Only the first four entries are overwritten. The other eleven keep their default, so the same
  // four names can be given different values for each counter.
  const auto fill = [](TopFifteenTable::Values& values, std::array<std::int64_t, 4> first) {
    std::copy(first.begin(), first.end(), values.begin());
  };
  // 65535 has five digits and so fills the posts value column exactly, with no space left over
  // from its alignment.
  fill(top.TopPosts, {65535, 1234, 12, 7});
  fill(top.TopCalls, {9999, 300, 2, 0});
  // The nine digits of 123456789 exceed the value column of 8, which shows that a value is widened
  // and not cut. The -15 covers a negative number, and after the name of 25 characters it exactly
  // fills the 3 columns that remain of 28 in the RIP scene.
  fill(top.TopDownloadK, {123456789, 2048, 0, -15});
  fill(top.TopDownloads, {500, 42, 1, 0});
  // Here 654321 fills the value column of 6 exactly. The -1 in row 4 needs only two of the three
  // columns left in the RIP scene, so one space appears before it, unlike the -15 of the DLK
  // ranking.
  fill(top.TopUploadK, {654321, 100, 0, -1});
  fill(top.TopUploads, {1234, 77, 3, 0});
  return top;
}

// The pause flag is the one setting that tests vary through the parameter; its default "N" keeps
// the pause line out, which is what ExpectedText assumes.
UtilityConfig FixtureConfig(std::string pauseFlag = "N") {
  UtilityConfig config;
  config.PauseFlag = std::move(pauseFlag);
  // The two colours differ so that swapping them would show: the background is written first,
  // which makes the prefix "|16|11".
  config.ForegroundColour = "11";
  config.BackgroundColour = "16";
  // Each member gets a base name of its own. A table entry pointing at the wrong setting would
  // therefore write a differently named file and be noticed.
  config.TopPostersBulletin = "TOPPOST";
  config.TopCallersBulletin = "TOPCALL";
  config.TopDownloadersKBulletin = "TOPDLK";
  config.TopDownloadersBulletin = "TOPDL";
  config.TopUploadersKBulletin = "TOPULK";
  config.TopUploadersBulletin = "TOPUL";
  return config;
}

// A month and a day of one digit each show that the date stamp adds no leading zeros: 3/7/2024.
DateTime March7() {
  DateTime date;
  date.Year = 2024;
  date.Month = 3;
  date.Day = 7;
  return date;
}

// Ten spaces and the colour prefix that FixtureConfig leads to. Tests that change the colours
// cannot use this constant and spell out their own lead.
const std::string kLead = "          |16|11";
// The parentheses matter: with braces the initializer-list constructor would be chosen and give a
// string of two characters instead of 47.
const std::string kRule(47, '\xCD');
// Built from kRule, which has to stay declared above the three frame lines, as these strings are
// initialised in the order in which they appear.
const std::string kTopFrame = "\xC9" + kRule + "\xBB";
const std::string kMiddleFrame = "\xCC" + kRule + "\xB9";
const std::string kBottomFrame = "\xC8" + kRule + "\xBC";
// The stamp carries its own colours, |16|10, whereas the fixture's foreground is 11. It is made
// from the date alone, without the configuration, so changed colour settings leave this line as it
// is.
const std::string kDateStamp = "          |16|10   This information is current as of 3/7/2024";
// The text starts at x 113 ("35") and y 24 ("0O") and consists of 30 double-line characters,
// independent of the 47 used in the text frame.
const std::string kRipRule = "!|@350O" + std::string(30, '\xCD');

// Twelve lines, one more than the head of the writer: the colour of the title is included here, as
// it too is the same for all members. The lines are repeated and not shared with the writer, so
// that a changed command there makes the comparison fail.
const std::vector<std::string> kRipHead = {
    "!|*",   "!|e",         "!|c08",   "!|S0708",   "!|R320KBE6V", "!|F330L08",
    "!|c01", "!|R2S0AB46L", "!|S0701", "!|F2T0B01", "!|Y03000100", "!|c0E",
};
// These six lines follow row 15 whatever the ranking, so they are kept apart from the body of each
// case.
const std::vector<std::string> kRipTail = {
    "!|1B150N0207PI030E00090801010U0F08000000",
    "!|Y01000100",
    "!|1UC95100002900<> Q <>Q",
    "!|1UC96900001R00<> ? <>?",
    "!|G0012",
    "!|#",
};

// Holds just the lines that differ between members or depend on the rows. The frame lines, the
// date stamp and the fixed RIP commands are added by ExpectedText and ExpectedRip.
struct MemberCase {
  std::string word;
  std::vector<std::string> textBody;  // title, middle frame and the fifteen rows
  std::vector<std::string> ripBody;   // title to the fifteen rows
};

// Every case describes the output for FixtureTop, FixtureConfig and March7 together; changing a
// name, a value or a colour in one of these means changing the lines here. A new member needs a
// case of its own, which the size check in the text screen test enforces.
const std::vector<MemberCase>& MemberCases() {
  // Built at the first call and kept for the rest of the program, so references to a case stay
  // valid. The rows are written out in full and not computed, since computing them would repeat
  // the arithmetic under test. In the RIP bodies the third name is a raw string, which shows the
  // backslashes exactly as they appear in the file. The labels there advance by 12 in y: "1A",
  // "1M" and "1Y" are 46, 58 and 70, and row 4 continues with "2A", 82.
  static const std::vector<MemberCase> kCases = {
      {"M",
       {
           kLead + "\xBA"
                   "      Top 15 Message Posters on This BBS       "
                   "\xBA",
           kLead + kMiddleFrame,
           kLead + "\xBA"
                   "  1. SYSOP                        65535 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   "  2. ABCDEFGHIJKLMNOPQRSTUVWXYZ01234 1234 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   "  3. Pipe|Bang!Back\\Slash            12 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   "  4. TWENTY-FIVE CHARACTERS...        7 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   "  5.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   "  6.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   "  7.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   "  8.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   "  9.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   " 10.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   " 11.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   " 12.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   " 13.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   " 14.                                  0 Posts  "
                   "\xBA",
           kLead + "\xBA"
                   " 15.                                  0 Posts  "
                   "\xBA",
       },
       {
           "!|@3Z09Top 15 Message Posters",
           "!|c0A",
           kRipRule,
           "!|c0C",
           "!|Y02000500",
           "!|@3C1A 1) SYSOP               65535 Msgs",
           "!|@3C1M 2) ABCDEFGHIJKLMNOPQRSTUVWXYZ012341234 Msgs",
           R"(!|@3C1Y 3) Pipe\|Bang\!Back\\Slash   12 Msgs)",
           "!|@3C2A 4) TWENTY-FIVE CHARACTERS...7 Msgs",
           "!|@3C2M 5)                         0 Msgs",
           "!|@3C2Y 6)                         0 Msgs",
           "!|@3C3A 7)                         0 Msgs",
           "!|@3C3M 8)                         0 Msgs",
           "!|@3C3Y 9)                         0 Msgs",
           "!|@3C4A10)                         0 Msgs",
           "!|@3C4M11)                         0 Msgs",
           "!|@3C4Y12)                         0 Msgs",
           "!|@3C5A13)                         0 Msgs",
           "!|@3C5M14)                         0 Msgs",
           "!|@3C5Y15)                         0 Msgs",
       }},
      {"C",
       {
           kLead + "\xBA"
                   "          Top 15 Callers on This BBS           "
                   "\xBA",
           kLead + kMiddleFrame,
           kLead + "\xBA"
                   "  1. SYSOP                         9999 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   "  2. ABCDEFGHIJKLMNOPQRSTUVWXYZ01234  300 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   "  3. Pipe|Bang!Back\\Slash             2 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   "  4. TWENTY-FIVE CHARACTERS...        0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   "  5.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   "  6.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   "  7.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   "  8.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   "  9.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   " 10.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   " 11.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   " 12.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   " 13.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   " 14.                                  0 Calls  "
                   "\xBA",
           kLead + "\xBA"
                   " 15.                                  0 Calls  "
                   "\xBA",
       },
       {
           "!|@3Z09     Top 15 Callers   ",
           "!|c0A",
           kRipRule,
           "!|c0C",
           "!|Y02000500",
           "!|@3C1A 1) SYSOP                9999 Calls",
           "!|@3C1M 2) ABCDEFGHIJKLMNOPQRSTUVWXYZ01234300 Calls",
           R"(!|@3C1Y 3) Pipe\|Bang\!Back\\Slash    2 Calls)",
           "!|@3C2A 4) TWENTY-FIVE CHARACTERS...0 Calls",
           "!|@3C2M 5)                         0 Calls",
           "!|@3C2Y 6)                         0 Calls",
           "!|@3C3A 7)                         0 Calls",
           "!|@3C3M 8)                         0 Calls",
           "!|@3C3Y 9)                         0 Calls",
           "!|@3C4A10)                         0 Calls",
           "!|@3C4M11)                         0 Calls",
           "!|@3C4Y12)                         0 Calls",
           "!|@3C5A13)                         0 Calls",
           "!|@3C5M14)                         0 Calls",
           "!|@3C5Y15)                         0 Calls",
       }},
      {"DLK",
       {
           kLead + "\xBA"
                   "      Top 15 Downloaders (K) on This BBS       "
                   "\xBA",
           kLead + kMiddleFrame,
           kLead + "\xBA"
                   "  1. SYSOP                         123456789 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  2. ABCDEFGHIJKLMNOPQRSTUVWXYZ01234    2048 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  3. Pipe|Bang!Back\\Slash                 0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  4. TWENTY-FIVE CHARACTERS...          -15 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  5.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  6.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  7.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  8.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  9.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 10.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 11.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 12.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 13.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 14.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 15.                                      0 K  "
                   "\xBA",
       },
       {
           "!|@3Z09Top 15 Downloaders (K)",
           "!|c0A",
           kRipRule,
           "!|c0C",
           "!|Y02000500",
           "!|@3C1A 1) SYSOP              123456789 K",
           "!|@3C1M 2) ABCDEFGHIJKLMNOPQRSTUVWXYZ012342048 K",
           R"(!|@3C1Y 3) Pipe\|Bang\!Back\\Slash       0 K)",
           "!|@3C2A 4) TWENTY-FIVE CHARACTERS...-15 K",
           "!|@3C2M 5)                            0 K",
           "!|@3C2Y 6)                            0 K",
           "!|@3C3A 7)                            0 K",
           "!|@3C3M 8)                            0 K",
           "!|@3C3Y 9)                            0 K",
           "!|@3C4A10)                            0 K",
           "!|@3C4M11)                            0 K",
           "!|@3C4Y12)                            0 K",
           "!|@3C5A13)                            0 K",
           "!|@3C5M14)                            0 K",
           "!|@3C5Y15)                            0 K",
       }},
      {"DL",
       {
           kLead + "\xBA"
                   "      Top 15 Downloaders (#) on This BBS       "
                   "\xBA",
           kLead + kMiddleFrame,
           kLead + "\xBA"
                   "  1. SYSOP                          500 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  2. ABCDEFGHIJKLMNOPQRSTUVWXYZ01234   42 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  3. Pipe|Bang!Back\\Slash             1 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  4. TWENTY-FIVE CHARACTERS...        0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  5.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  6.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  7.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  8.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  9.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 10.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 11.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 12.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 13.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 14.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 15.                                  0 Files  "
                   "\xBA",
       },
       {
           "!|@3Z09Top 15 Downloaders (#)",
           "!|c0A",
           kRipRule,
           "!|c0C",
           "!|Y02000500",
           "!|@3C1A 1) SYSOP                 500 Files",
           "!|@3C1M 2) ABCDEFGHIJKLMNOPQRSTUVWXYZ0123442 Files",
           R"(!|@3C1Y 3) Pipe\|Bang\!Back\\Slash    1 Files)",
           "!|@3C2A 4) TWENTY-FIVE CHARACTERS...0 Files",
           "!|@3C2M 5)                         0 Files",
           "!|@3C2Y 6)                         0 Files",
           "!|@3C3A 7)                         0 Files",
           "!|@3C3M 8)                         0 Files",
           "!|@3C3Y 9)                         0 Files",
           "!|@3C4A10)                         0 Files",
           "!|@3C4M11)                         0 Files",
           "!|@3C4Y12)                         0 Files",
           "!|@3C5A13)                         0 Files",
           "!|@3C5M14)                         0 Files",
           "!|@3C5Y15)                         0 Files",
       }},
      {"ULK",
       {
           kLead + "\xBA"
                   "       Top 15 Uploaders (K) on This BBS        "
                   "\xBA",
           kLead + kMiddleFrame,
           kLead + "\xBA"
                   "  1. SYSOP                           654321 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  2. ABCDEFGHIJKLMNOPQRSTUVWXYZ01234    100 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  3. Pipe|Bang!Back\\Slash                 0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  4. TWENTY-FIVE CHARACTERS...           -1 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  5.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  6.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  7.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  8.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   "  9.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 10.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 11.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 12.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 13.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 14.                                      0 K  "
                   "\xBA",
           kLead + "\xBA"
                   " 15.                                      0 K  "
                   "\xBA",
       },
       {
           "!|@3Z09 Top 15 Uploaders (K) ",
           "!|c0A",
           kRipRule,
           "!|c0C",
           "!|Y02000500",
           "!|@3C1A 1) SYSOP                 654321 K",
           "!|@3C1M 2) ABCDEFGHIJKLMNOPQRSTUVWXYZ01234100 K",
           R"(!|@3C1Y 3) Pipe\|Bang\!Back\\Slash       0 K)",
           "!|@3C2A 4) TWENTY-FIVE CHARACTERS... -1 K",
           "!|@3C2M 5)                            0 K",
           "!|@3C2Y 6)                            0 K",
           "!|@3C3A 7)                            0 K",
           "!|@3C3M 8)                            0 K",
           "!|@3C3Y 9)                            0 K",
           "!|@3C4A10)                            0 K",
           "!|@3C4M11)                            0 K",
           "!|@3C4Y12)                            0 K",
           "!|@3C5A13)                            0 K",
           "!|@3C5M14)                            0 K",
           "!|@3C5Y15)                            0 K",
       }},
      {"UL",
       {
           kLead + "\xBA"
                   "       Top 15 Uploaders (#) on This BBS        "
                   "\xBA",
           kLead + kMiddleFrame,
           kLead + "\xBA"
                   "  1. SYSOP                         1234 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  2. ABCDEFGHIJKLMNOPQRSTUVWXYZ01234   77 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  3. Pipe|Bang!Back\\Slash             3 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  4. TWENTY-FIVE CHARACTERS...        0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  5.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  6.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  7.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  8.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   "  9.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 10.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 11.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 12.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 13.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 14.                                  0 Files  "
                   "\xBA",
           kLead + "\xBA"
                   " 15.                                  0 Files  "
                   "\xBA",
       },
       {
           "!|@3Z09 Top 15 Uploaders (#) ",
           "!|c0A",
           kRipRule,
           "!|c0C",
           "!|Y02000500",
           "!|@3C1A 1) SYSOP                1234 Files",
           "!|@3C1M 2) ABCDEFGHIJKLMNOPQRSTUVWXYZ0123477 Files",
           R"(!|@3C1Y 3) Pipe\|Bang\!Back\\Slash    3 Files)",
           "!|@3C2A 4) TWENTY-FIVE CHARACTERS...0 Files",
           "!|@3C2M 5)                         0 Files",
           "!|@3C2Y 6)                         0 Files",
           "!|@3C3A 7)                         0 Files",
           "!|@3C3M 8)                         0 Files",
           "!|@3C3Y 9)                         0 Files",
           "!|@3C4A10)                         0 Files",
           "!|@3C4M11)                         0 Files",
           "!|@3C4Y12)                         0 Files",
           "!|@3C5A13)                         0 Files",
           "!|@3C5M14)                         0 Files",
           "!|@3C5Y15)                         0 Files",
       }},

  };
  return kCases;
}

// Top frame, the 17 lines of the body, bottom frame and date stamp make 20 lines. The pause line
// is left out; the test that wants it appends it.
std::string ExpectedText(const MemberCase& c) {
  std::vector<std::string> lines = {kLead + kTopFrame};
  lines.insert(lines.end(), c.textBody.begin(), c.textBody.end());
  lines.push_back(kLead + kBottomFrame);
  lines.push_back(kDateStamp);
  return Lines(lines);
}

// Copies the head first, then adds the rest: 12 + 20 + 6 = 38 lines, the number that the RIP test
// also counts on its own.
std::string ExpectedRip(const MemberCase& c) {
  std::vector<std::string> lines = kRipHead;
  lines.insert(lines.end(), c.ripBody.begin(), c.ripBody.end());
  lines.insert(lines.end(), kRipTail.begin(), kRipTail.end());
  return Lines(lines);
}

// Guards the lookup on which the other tests build, several of which dereference its result
// without a check of their own.
TEST(TopFifteenBulletin, FindsTheSixWordsAndNoOther) {
  for (const char* word : {"M", "C", "DLK", "DL", "ULK", "UL"}) {
    const RankingMember* member = FindRankingMember(word);
    // The fatal form of the check ends the test here, before the next line would follow a null
    // pointer.
    ASSERT_NE(member, nullptr) << word;
    EXPECT_EQ(member->Word, word);
  }
  // The driver hands over the word upper-cased and whole.
  for (const char* word : {"m", "Dlk", "MM", "D", "ULKX", "CG", ""}) {
    // The words tried cover lower and mixed case, a doubled letter, a mere beginning of a valid
    // word ("D") and a valid word with something added ("ULKX"). A search by prefix or without
    // regard to case would accept some of them.
    EXPECT_EQ(FindRankingMember(word), nullptr) << word;
  }
}

TEST(TopFifteenBulletin, TextScreenOfEachMember) {
  // Without this check a member added to the table but not to the cases would go untested and
  // unnoticed. The lookup in the loop covers the other direction, a case whose word no longer
  // exists.
  ASSERT_EQ(MemberCases().size(), RankingMembers().size());
  for (const MemberCase& c : MemberCases()) {
    const RankingMember* member = FindRankingMember(c.word);
    ASSERT_NE(member, nullptr) << c.word;
    // A fresh file object for each member, as lines written to one add up and the comparison
    // covers its whole content.
    BulletinFile text;
    WriteTopFifteenText(text, *member, FixtureTop(), FixtureConfig(), March7());
    // Comparing all bytes also fixes the rows that do not fit their frame. In the M screen the
    // name of 31 characters gives a row of 51 columns, and in the DLK screen the nine-digit value
    // gives one of 50.
    EXPECT_EQ(text.Bytes(), ExpectedText(c)) << c.word;
  }
}

TEST(TopFifteenBulletin, RipScriptOfEachMember) {
  for (const MemberCase& c : MemberCases()) {
    const RankingMember* member = FindRankingMember(c.word);
    ASSERT_NE(member, nullptr) << c.word;
    BulletinFile rip;
    // Takes no configuration and no date, unlike the text writer: the scene has fixed colours and
    // carries neither stamp nor pause line.
    WriteTopFifteenRip(rip, *member, FixtureTop());
    EXPECT_EQ(rip.Bytes(), ExpectedRip(c)) << c.word;
    // Counted apart from the comparison above, so that dropping a line from both the writer and
    // the expected text would still fail. Taking the two iterators from separate calls requires
    // Bytes() to refer to the same buffer each time.
    EXPECT_EQ(std::count(rip.Bytes().begin(), rip.Bytes().end(), '\n'), 38) << c.word;
  }
}

// The flag is compared exactly, so a lower-case "y" must not bring the pause line.
TEST(TopFifteenBulletin, PauseLineOnlyForACapitalY) {
  const struct {
    const char* flag;
    bool pause;
  } cases[] = {{"Y", true}, {"y", false}, {"N", false}, {"", false}};
  // The first case is the one for M, and it has to match the word looked up in the loop below.
  const MemberCase& m = MemberCases().front();
  for (const auto& c : cases) {
    BulletinFile text;
    // The flag reaches the writer through the configuration, while everything else stays as in the
    // text screen test; any difference in the output therefore comes from the flag.
    WriteTopFifteenText(text, *FindRankingMember("M"), FixtureTop(), FixtureConfig(c.flag),
                        March7());
    // The pause line comes last, after the date stamp, and ends with a line break like the others.
    // The parentheses are needed, as the addition would otherwise bind before the conditional.
    EXPECT_EQ(text.Bytes(), ExpectedText(m) + (c.pause ? "%PA\r\n" : "")) << '"' << c.flag << '"';
  }
}

// Shows that the writer passes the settings on unaltered, without checking them as numbers or
// bringing them to two digits.
TEST(TopFifteenBulletin, ColourSettingsAreWrittenAsStored) {
  UtilityConfig config = FixtureConfig();
  // A single digit would become "07" if the prefix padded its colours; the expected lead has just
  // "|7" at this place.
  config.ForegroundColour = "7";
  config.BackgroundColour = "";
  BulletinFile text;
  // An untouched table is valid input: all fifteen rows are still written, with a blank name and
  // 0.
  WriteTopFifteenText(text, *FindRankingMember("C"), TopFifteenTable{}, config, March7());
  // Cuts out the text before the first line break, which is the top frame with its lead. Comparing
  // this piece for equality leaves no room for extra characters before or after it.
  const std::string firstLine = text.Bytes().substr(0, text.Bytes().find("\r\n"));
  EXPECT_EQ(firstLine, "          ||7" + kTopFrame);
  // The rows must use the same lead as the frame. Beginning the pattern with a line break ties the
  // match to the start of a line, so additional characters in front of the lead would be found
  // out.
  EXPECT_NE(text.Bytes().find("\r\n          ||7\xBA"
                              "  1.                                  0 Calls  "
                              "\xBA\r\n"),
            std::string::npos);
}

// USERS.DAT is written with `records` records; the table holds three users.
struct WordFixture {
  // The record count is independent of the table, which holds three users whatever number is
  // passed. This lets a test reach either side of the limit without creating 14 or 15 users.
  explicit WordFixture(std::size_t records) : UserRecords(records) {
    for (const char* name : {"LOW", "HIGH", "MIDDLE"}) {
      UserSummary user;
      user.Name = name;
      Table.Append(user);
    }
    // The counts are chosen so that neither the order of insertion (LOW, HIGH, MIDDLE) nor its
    // reverse is the sorted one, which is HIGH, MIDDLE, LOW. A sort that does nothing, or merely
    // reverses, is thereby caught.
    Table[0].Posts = 1;
    Table[1].Posts = 30;
    Table[2].Posts = 20;
    // Marks all rows of the top table as left by an earlier word. A refused run must leave these
    // marks alone, and an accepted one replaces only as many rows as there are users. Of the
    // counters only the posts are marked; the others keep their defaults.
    for (std::size_t row = 0; row < TopFifteenTable::kRows; ++row) {
      Top.TopNames[row] = "EARLIER";
      Top.TopPosts[row] = 99;
    }
  }

  // The values are matched to the members of WordContext by position, so their order must follow
  // its declaration. The tests read Screen, Table and Top from the fixture after the run, which
  // works only because the context refers to them; the fixture therefore has to outlive the
  // context.
  WordContext Context() {
    return WordContext{Screen, Config, DataDirectory, Directory, BbsName, UserRecords, Table, Top};
  }

  UtilityConfig Config = FixtureConfig();
  std::string DataDirectory = "DATA\\";
  // The trailing backslash is part of the stored value and serves as the separator, since
  // directory and base name are simply joined. One test below replaces the value by one without
  // it.
  std::string Directory = "TEXT\\";
  std::string BbsName = "THE DEMO BOARD";
  // Stands for the number of records in USERS.DAT, the figure that decides whether a ranking word
  // is carried out at all.
  std::size_t UserRecords;
  UserTable Table;
  TopFifteenTable Top;
  // Records the output in place of a real console. In the transcript a number in braces stands
  // before each text and gives its colour, as {9} for the light blue of M.
  MemoryConsole Screen;
};

// One record below the limit, each of the six words has to refuse before it sorts, copies or
// writes anything.
TEST(RunRankingWord, FourteenRecordsAreTooFew) {
  // The paths in the fixture are relative and are resolved inside this directory, so it must exist
  // before the word runs and last until the files have been checked.
  testing::TempDirectory directory(true);
  // Creates the bulletin directory with a file already in it. The directory being there rules out
  // a missing one as the reason why nothing new appears.
  directory.WriteFile("TEXT/OLD.ASC", "old");
  for (const RankingMember& member : RankingMembers()) {
    WordFixture fixture(14);
    WordContext context = fixture.Context();
    RunRankingWord(context, member.Word);
    // The refusal comes in colour 11 for every member, not in the member's own colour, and names
    // the word that was typed. Comparing the entire transcript also shows that no progress line
    // was printed.
    EXPECT_EQ(fixture.Screen.Transcript(),
              "{11}Sorry, you must have more than 15 users to use the " + std::string(member.Word) +
                  " option!\n");
    // LOW was inserted first and has the fewest posts, so its place at the front shows that the
    // table was not sorted by posts.
    EXPECT_EQ(fixture.Table[0].Name, "LOW");
    // The mark from the fixture is still there, so no names were copied over the result of the
    // earlier word.
    EXPECT_EQ(fixture.Top.TopNames[0], "EARLIER");
  }
  // Checked once after all six words have run in the same directory; a file written by any one of
  // them would show up here.
  EXPECT_EQ(directory.ListNames("TEXT"), "OLD.ASC");
}

TEST(RunRankingWord, FifteenRecordsWriteTheScriptThenTheScreen) {
  testing::TempDirectory directory(true);
  // The time zone matters as much as the time: the moment set below is noon in UTC, which in a
  // zone twelve or more hours ahead already belongs to 8 March. Both settings have to be in place
  // before the word runs, or the stamp would not match kDateStamp.
  const testing::ScopedEnvironment timeZone("TZ", "UTC");
  const testing::ScopedEnvironment now("SOURCE_DATE_EPOCH", "1709812800");  // 7 March 2024, noon
  // The old file is far longer than the new screen of about 1,300 bytes. If writing did not
  // discard the previous content, the rest of the x characters would remain at the end and the
  // comparison would fail.
  directory.WriteFile("TEXT/TOPPOST.ASC", std::string(5000, 'x'));
  // Fifteen is the smallest accepted count. The message of the refusal test and this run together
  // fix the limit between 14 and 15.
  WordFixture fixture(15);
  WordContext context = fixture.Context();
  RunRankingWord(context, "M");

  // The script is announced before the screen, and both lines use the colour of the member. The
  // directory appears with its backslash, just as it is stored.
  EXPECT_EQ(fixture.Screen.Transcript(),
            "{9}Now Generating > TEXT\\TOPPOST.RIP\n{9}Now Generating > TEXT\\TOPPOST.ASC\n");
  std::vector<std::string> order;
  // Reads the names from the fixture's own table, since the word sorts that table in place and
  // later words will find it in the new order.
  for (const UserSummary& user : fixture.Table) order.push_back(user.Name.Text());
  // Descending by posts: 30, 20, 1.
  EXPECT_EQ(order, (std::vector<std::string>{"HIGH", "MIDDLE", "LOW"}));

  // Rows 1 to 3 from the sorted table; the rows after them keep what an
  // earlier word left.
  const MemberCase written = {"M",
                              {
                                  kLead + "\xBA"
                                          "      Top 15 Message Posters on This BBS       "
                                          "\xBA",
                                  kLead + kMiddleFrame,
                                  kLead + "\xBA"
                                          "  1. HIGH                            30 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          "  2. MIDDLE                          20 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          "  3. LOW                              1 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          "  4. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          "  5. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          "  6. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          "  7. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          "  8. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          "  9. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          " 10. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          " 11. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          " 12. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          " 13. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          " 14. EARLIER                         99 Posts  "
                                          "\xBA",
                                  kLead + "\xBA"
                                          " 15. EARLIER                         99 Posts  "
                                          "\xBA",
                              },
                              {
                                  "!|@3Z09Top 15 Message Posters",
                                  "!|c0A",
                                  kRipRule,
                                  "!|c0C",
                                  "!|Y02000500",
                                  "!|@3C1A 1) HIGH                   30 Msgs",
                                  "!|@3C1M 2) MIDDLE                 20 Msgs",
                                  "!|@3C1Y 3) LOW                     1 Msgs",
                                  "!|@3C2A 4) EARLIER                99 Msgs",
                                  "!|@3C2M 5) EARLIER                99 Msgs",
                                  "!|@3C2Y 6) EARLIER                99 Msgs",
                                  "!|@3C3A 7) EARLIER                99 Msgs",
                                  "!|@3C3M 8) EARLIER                99 Msgs",
                                  "!|@3C3Y 9) EARLIER                99 Msgs",
                                  "!|@3C4A10) EARLIER                99 Msgs",
                                  "!|@3C4M11) EARLIER                99 Msgs",
                                  "!|@3C4Y12) EARLIER                99 Msgs",
                                  "!|@3C5A13) EARLIER                99 Msgs",
                                  "!|@3C5M14) EARLIER                99 Msgs",
                                  "!|@3C5Y15) EARLIER                99 Msgs",
                              }};
  // Reading yields an optional, so a file that was not written compares as unequal and fails the
  // test without an exception.
  EXPECT_EQ(directory.ReadFile("TEXT/TOPPOST.RIP"), ExpectedRip(written));
  EXPECT_EQ(directory.ReadFile("TEXT/TOPPOST.ASC"), ExpectedText(written));
  // Exactly two names: the old screen has been replaced under its own name, and neither a backup
  // nor a temporary file stays behind.
  EXPECT_EQ(directory.ListNames("TEXT"), "TOPPOST.ASC TOPPOST.RIP");
}

// Checks the table entry of each word as a whole, that is colour, sort function, counter and base
// name, by giving every counter a different leader.
TEST(RunRankingWord, EachWordSortsByItsCounterAndWritesUnderItsBaseName) {
  const struct {
    const char* word;
    const char* base;
    const char* colour;
    const char* first;  // the user with the most of the word's counter
  } cases[] = {
      {"M", "TOPPOST", "9", "POSTER"},      {"C", "TOPCALL", "14", "CALLER"},
      {"DLK", "TOPDLK", "12", "TAKER (K)"}, {"DL", "TOPDL", "10", "TAKER"},
      {"ULK", "TOPULK", "13", "GIVER (K)"}, {"UL", "TOPUL", "11", "GIVER"},
  };
  testing::TempDirectory directory(true);
  // Writing a file brings the TEXT directory into being, which the words need because they do not
  // create it themselves.
  directory.WriteFile("TEXT/keep", "");
  for (const auto& c : cases) {
    // A new fixture for each word, so that the transcript holds just the lines of this word and
    // the order left by the previous sort has no influence.
    WordFixture fixture(15);
    // Drops the three standard users, whose posts of up to 30 would otherwise beat the POSTER with
    // 9. This happens before the context is made from the fixture.
    fixture.Table = UserTable{};
    // The first user leads nothing; each other one leads one counter.
    const char* names[] = {"NOBODY", "POSTER",    "CALLER", "TAKER (K)",
                           "TAKER",  "GIVER (K)", "GIVER"};
    for (const char* name : names) {
      UserSummary user;
      user.Name = name;
      fixture.Table.Append(user);
    }
    // The indexes follow the list of names above: 1 is POSTER, 6 is GIVER. Each of these users has
    // 9 in one counter and the default in the others, so sorting by a wrong counter brings a
    // different name to the top, and not sorting at all leaves NOBODY there.
    fixture.Table[1].Posts = 9;
    fixture.Table[2].Calls = 9;
    fixture.Table[3].DownloadK = 9;
    fixture.Table[4].Downloads = 9;
    fixture.Table[5].UploadK = 9;
    fixture.Table[6].Uploads = 9;
    WordContext context = fixture.Context();
    RunRankingWord(context, c.word);
    // Both progress lines must show the colour and the base name of this word, with the script
    // again ahead of the screen.
    EXPECT_EQ(fixture.Screen.Transcript(),
              std::string("{") + c.colour + "}Now Generating > TEXT\\" + c.base + ".RIP\n{" +
                  c.colour + "}Now Generating > TEXT\\" + c.base + ".ASC\n")
        << c.word;
    // The exact comparison is what separates TAKER from TAKER (K) and GIVER from GIVER (K), and so
    // the count of files from the count of kilobytes.
    EXPECT_EQ(fixture.Top.TopNames[0], c.first) << c.word;
    // A missing file becomes an empty text, so the search below fails with a message instead of
    // ending in an exception.
    const std::string text =
        directory.ReadFile("TEXT/" + std::string(c.base) + ".ASC").value_or("");
    // Looks only for row 1 of the screen, to show that the leader in the table also reached the
    // file; the full layout is covered by the tests of the writers.
    EXPECT_NE(text.find(std::string("  1. ") + c.first + " "), std::string::npos) << text;
  }
  // All words wrote into the same directory, so twelve files beside "keep" prove that none has
  // overwritten those of another. The listing is sorted by character code: "TOPDL.ASC" precedes
  // "TOPDLK.ASC" because the dot comes before K, and the lower-case name comes last.
  EXPECT_EQ(directory.ListNames("TEXT"),
            "TOPCALL.ASC TOPCALL.RIP TOPDL.ASC TOPDL.RIP TOPDLK.ASC TOPDLK.RIP TOPPOST.ASC "
            "TOPPOST.RIP TOPUL.ASC TOPUL.RIP TOPULK.ASC TOPULK.RIP keep");
}

TEST(RunRankingWord, BulletinDirectoryAndBaseNameAreJoinedAsStored) {
  // A directory stored without its trailing backslash runs into the name.
  testing::TempDirectory directory(true);
  // The directory TEXT exists here on purpose. It shows that the files miss it because of the
  // joined name and not because it is absent.
  directory.WriteFile("TEXT/keep", "");
  WordFixture fixture(15);
  // Joined with the base name this gives "TEXTTOPPOST", a plain file name without a directory
  // part.
  fixture.Directory = "TEXT";
  WordContext context = fixture.Context();
  RunRankingWord(context, "M");
  EXPECT_EQ(fixture.Screen.Transcript(),
            "{9}Now Generating > TEXTTOPPOST.RIP\n{9}Now Generating > TEXTTOPPOST.ASC\n");
  // The files end up one level higher, next to the TEXT directory, which still holds nothing but
  // its one old file.
  EXPECT_EQ(directory.ListNames(), "TEXT TEXTTOPPOST.ASC TEXTTOPPOST.RIP");
  EXPECT_EQ(directory.ListNames("TEXT"), "keep");
}

// A failed write is an error of the run and is thrown, in contrast to too few records, where the
// word prints its message and returns normally.
TEST(RunRankingWord, MissingBulletinDirectoryStopsTheRun) {
  testing::TempDirectory directory(true);
  // With 15 records the word passes the limit, so that it really gets as far as opening the first
  // file.
  WordFixture fixture(15);
  WordContext context = fixture.Context();
  EXPECT_THROW(RunRankingWord(context, "UL"), RunError);
  // The directory is not created on demand, and no partly written file is left elsewhere.
  EXPECT_EQ(directory.ListNames(), "");
}

}  // namespace
}  // namespace vosket
