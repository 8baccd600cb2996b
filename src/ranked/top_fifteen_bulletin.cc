/*
 * Lays out a top-fifteen bulletin in two forms, a RIPscrip scene and a framed pipe-colour screen.
 * One constant table holds what differs between the six rankings, so both writers keep a single
 * layout and take titles, widths, units and counter from the member passed in. A caller looks the
 * member up by its command word and hands it over with a table that is already sorted and filled,
 * because neither writer sorts or checks the rows. The column widths in the table are verified at
 * compile time.
 */
#include "ranked/top_fifteen_bulletin.h"

#include <algorithm>

#include "output/bulletin_file.h"
#include "output/bulletin_lines.h"
#include "platform/console/console.h"

namespace vosket {

namespace {

// CP437 double-line box characters.
constexpr char kHorizontal = '\xCD';
constexpr std::string_view kVertical = "\xBA";
constexpr std::string_view kTopLeft = "\xC9";
constexpr std::string_view kTopRight = "\xBB";
constexpr std::string_view kBottomLeft = "\xC8";
constexpr std::string_view kBottomRight = "\xBC";
constexpr std::string_view kTeeLeft = "\xCC";
constexpr std::string_view kTeeRight = "\xB9";

constexpr int kFrameWidth = 49;
constexpr std::size_t kRipTitleLength = 22;

// Counter and Sort of an entry must belong together: one picks the values printed, the other the
// order of the rows. NameWidth, ValueWidth and the length of TextUnit add up to 40 in each entry,
// as 29 + 5 + 6 for M and 30 + 8 + 2 for DLK, so a longer unit has to be paid for by a narrower
// column.
constexpr RankingMember kMembers[] = {
    {"M", &UtilityConfig::TopPostersBulletin, colour::kLightBlue, RankingCounter::Posts,
     &SortByPosts,
     "\xBA"
     "      Top 15 Message Posters on This BBS       "
     "\xBA",
     29, 5, " Posts", "Top 15 Message Posters", 25, " Msgs"},
    {"C", &UtilityConfig::TopCallersBulletin, colour::kYellow, RankingCounter::Calls, &SortByCalls,
     "\xBA"
     "          Top 15 Callers on This BBS           "
     "\xBA",
     29, 5, " Calls", "     Top 15 Callers   ", 25, " Calls"},
    {"DLK", &UtilityConfig::TopDownloadersKBulletin, colour::kLightRed, RankingCounter::DownloadK,
     &SortByDownloadK,
     "\xBA"
     "      Top 15 Downloaders (K) on This BBS       "
     "\xBA",
     30, 8, " K", "Top 15 Downloaders (K)", 28, " K"},
    {"DL", &UtilityConfig::TopDownloadersBulletin, colour::kLightGreen, RankingCounter::Downloads,
     &SortByDownloads,
     "\xBA"
     "      Top 15 Downloaders (#) on This BBS       "
     "\xBA",
     29, 5, " Files", "Top 15 Downloaders (#)", 25, " Files"},
    {"ULK", &UtilityConfig::TopUploadersKBulletin, colour::kLightMagenta, RankingCounter::UploadK,
     &SortByUploadK,
     "\xBA"
     "       Top 15 Uploaders (K) on This BBS        "
     "\xBA",
     32, 6, " K", " Top 15 Uploaders (K) ", 28, " K"},
    {"UL", &UtilityConfig::TopUploadersBulletin, colour::kLightCyan, RankingCounter::Uploads,
     &SortByUploads,
     "\xBA"
     "       Top 15 Uploaders (#) on This BBS        "
     "\xBA",
     29, 5, " Files", " Top 15 Uploaders (#) ", 25, " Files"},
};

// Every row of the text screen is as wide as its frame when name and value fit.
constexpr bool MembersFitTheirFrames() {
  for (const RankingMember& member : kMembers) {
    if (member.TextTitle.size() != kFrameWidth) return false;
    if (member.RipTitle.size() != kRipTitleLength) return false;
    // Bar and space, row number, and ". " take two columns each; the closing 3 are two spaces and
    // the bar. For M this gives 6 + 29 + 5 + 6 + 3 = 49.
    const auto row = 2 + 2 + 2 + member.NameWidth + member.ValueWidth +
                     static_cast<int>(member.TextUnit.size()) + 3;
    if (row != kFrameWidth) return false;
  }
  return true;
}
static_assert(MembersFitTheirFrames());

std::string FrameLine(std::string_view left, std::string_view right) {
  std::string line(left);
  // The two corners or tees take 2 of the 49 columns, which leaves 47 for the rule.
  line.append(kFrameWidth - 2, kHorizontal);
  line += right;
  return line;
}

std::string Spaces(int count) {
  // A name longer than its column gives a negative count, which the cast would otherwise turn into
  // an enormous length.
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// The two base-36 digits of a RIPscrip coordinate (0 to 1295).
std::string Base36Pair(int value) {
  // The value must not be negative, as it becomes an index. For example, 214 is 5 * 36 + 34 and
  // gives "5Y".
  constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return {kDigits[static_cast<std::size_t>(value / 36 % 36)],
          kDigits[static_cast<std::size_t>(value % 36)]};
}

// Text command for the label of row k: x 120, y 46 + 12 (k - 1).
std::string RipRowLabel(int row) {
  // The x of 120 is the fixed "3C". Row 1 lies at y 46, "1A", and row 15 at y 214, "5Y".
  return "!|@3C" + Base36Pair(46 + 12 * (row - 1)) + RightAligned(row, 2) + ") ";
}

// A caller's name must not end the text or start a command of its own.
std::string EscapeRipText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // The backslash needs escaping as well, or one inside a name would act on the character after
    // it.
    if (c == '\\' || c == '|' || c == '!') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

constexpr std::string_view kRipHead[] = {
    "!|*",   "!|e",         "!|c08",   "!|S0708",   "!|R320KBE6V", "!|F330L08",
    "!|c01", "!|R2S0AB46L", "!|S0701", "!|F2T0B01", "!|Y03000100",
};

// Drawing colours from the 16-colour palette, bright on the dark panel.
constexpr std::string_view kRipTitleColour = "!|c0E";  // yellow
constexpr std::string_view kRipRuleColour = "!|c0A";   // light green
constexpr std::string_view kRipRowColour = "!|c0C";    // light red

// The button style (1B) has to precede the two buttons (1U) that are drawn with it.
constexpr std::string_view kRipTail[] = {
    "!|1B150N0207PI030E00090801010U0F08000000",
    "!|Y01000100",
    "!|1UC95100002900<> Q <>Q",
    "!|1UC96900001R00<> ? <>?",
    "!|G0012",
    "!|#",
};

}  // namespace

std::span<const RankingMember> RankingMembers() { return kMembers; }

// The match is exact and case-sensitive. The result points into the constant table, so it stays
// valid and is not the caller's to free.
const RankingMember* FindRankingMember(std::string_view word) {
  for (const RankingMember& member : kMembers) {
    if (member.Word == word) return &member;
  }
  return nullptr;
}

void WriteTopFifteenRip(BulletinFile& rip, const RankingMember& member,
                        const TopFifteenTable& top) {
  for (const std::string_view line : kRipHead) rip.WriteLine(line);
  rip.WriteLine(kRipTitleColour);
  rip.WriteLine("!|@3Z09" + std::string(member.RipTitle));
  rip.WriteLine(kRipRuleColour);
  rip.WriteLine("!|@350O" + std::string(30, kHorizontal));
  rip.WriteLine(kRipRowColour);
  rip.WriteLine("!|Y02000500");
  const TopFifteenTable::Values& values = top.ValuesOf(member.Counter);
  for (std::size_t row = 0; row < TopFifteenTable::kRows; ++row) {
    const std::string& name = top.TopNames[row];
    std::string line = RipRowLabel(static_cast<int>(row) + 1);
    line += EscapeRipText(name);
    // The width counts the unescaped name, since the added backslashes are not displayed. For M,
    // "SYSOP" leaves 25 - 5 = 20 columns for the value; a name of 31 characters leaves -6, and the
    // value follows it without a gap.
    line += RightAligned(values[row], member.RipWidth - Length(name));
    line += member.RipUnit;
    rip.WriteLine(line);
  }
  for (const std::string_view line : kRipTail) rip.WriteLine(line);
}

void WriteTopFifteenText(BulletinFile& text, const RankingMember& member,
                         const TopFifteenTable& top, const UtilityConfig& config,
                         const DateTime& today) {
  const std::string lead = Spaces(10) + ColourPrefix(config);
  text.WriteLine(lead + FrameLine(kTopLeft, kTopRight));
  // TextTitle brings its own side bars, so only the lead is added.
  text.WriteLine(lead + std::string(member.TextTitle));
  text.WriteLine(lead + FrameLine(kTeeLeft, kTeeRight));
  const TopFifteenTable::Values& values = top.ValuesOf(member.Counter);
  for (std::size_t row = 0; row < TopFifteenTable::kRows; ++row) {
    const std::string& name = top.TopNames[row];
    std::string line = lead;
    line += kVertical;
    line += ' ';
    line += RightAligned(static_cast<std::int64_t>(row) + 1, 2);
    line += ". ";
    line += name;
    // An overlong name is not cut: 31 characters in a column of 29 push the right bar out by two,
    // to 51 columns.
    line += Spaces(member.NameWidth - Length(name));
    line += RightAligned(values[row], member.ValueWidth);
    line += member.TextUnit;
    line += "  ";
    line += kVertical;
    text.WriteLine(line);
  }
  text.WriteLine(lead + FrameLine(kBottomLeft, kBottomRight));
  text.WriteLine(DateStampLine(today));
  WritePauseLine(text, config);
}

}  // namespace vosket
