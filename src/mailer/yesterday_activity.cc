#include "mailer/yesterday_activity.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "bbsdata/record_bytes.h"
#include "mailer/mailer_activity_record.h"
#include "output/bulletin_file.h"
#include "output/bulletin_lines.h"
#include "platform/console.h"
#include "platform/files.h"

namespace vosket {

namespace {

// CP437 box characters: the mailer's single-line frame and its double-line window.
constexpr std::string_view kVertical = "\xB3";           // │
constexpr char kHorizontal = '\xC4';                     // ─
constexpr std::string_view kTopLeft = "\xDA";            // ┌
constexpr std::string_view kTopRight = "\xBF";           // ┐
constexpr std::string_view kBottomLeft = "\xC0";         // └
constexpr std::string_view kBottomRight = "\xD9";        // ┘
constexpr std::string_view kTeeLeft = "\xC3";            // ├
constexpr std::string_view kTeeRight = "\xB4";           // ┤
constexpr std::string_view kCross = "\xC5";              // ┼
constexpr std::string_view kTeeUp = "\xC1";              // ┴
constexpr char kDouble = '\xCD';                         // ═
constexpr std::string_view kWindowTopLeft = "\xD5";      // ╒
constexpr std::string_view kWindowTopRight = "\xB8";     // ╕
constexpr std::string_view kWindowBottomLeft = "\xD4";   // ╘
constexpr std::string_view kWindowBottomRight = "\xBE";  // ╛
constexpr std::string_view kTitleLeft = "\xB5";          // ╡
constexpr std::string_view kTitleRight = "\xC6";         // ╞

// The example system on the picture, each sample as wide as its place there.
constexpr std::string_view kNodeAddress = "1:105/2025";
constexpr std::string_view kCallerLabel = "Al #3";
constexpr std::string_view kCallerPhone = "503-555-0142";
constexpr std::string_view kSystemName = "Harbor Light";
constexpr std::string_view kLocation = "Eugene, OR";
constexpr int kNodeAddressWidth = 10;
constexpr int kCallerLabelWidth = 5;
constexpr int kCallerPhoneWidth = 12;
constexpr int kSystemNameWidth = 12;
constexpr int kLocationWidth = 10;

// Left of the window: the frame, then 17 columns of gap or of a mailer log line.
constexpr int kLogColumns = 17;
// A counter's label and its value fill this many columns of the window.
constexpr int kLabelAndValue = 37;
// Between the frame's "│" in column 59 and the one in column 77.
constexpr int kPanelRight = 17;
constexpr int kLowerLeft = 57;
constexpr int kTopLeftRun = 17;
constexpr int kTopRightRun = 15;

struct WindowRow {
  /// After the frame, in the frame's colour.
  std::string_view LogIndent;
  /// The mailer's log line, bright white; none: a gap.
  std::string_view LogLine;
  std::string_view Label;
  std::int64_t (*Value)(const MailerActivityRecord&);
};

constexpr WindowRow kWindow[kWindowRows] = {
    {"", "", "Inbound Mail Calls",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.InboundMailCalls(); }},
    {"", "", "Outbound Mail Calls",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.OutboundMailCalls(); }},
    {"", "", "Human Callers",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.HumanCallers(); }},
    {"", "", "Files Sent",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.FilesSent(); }},
    {"", "", "Bytes Sent",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.BytesSent(); }},
    {" ", "+  7:24p FOSSIL:", "File Requests",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.FileRequests(); }},
    {"    ", "7:24p Running", "Files Received",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.FilesReceived(); }},
    {" ", "+  7:25p Event 0", "Bytes Received",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.BytesReceived(); }},
    {"    ", "7:25p Process", "Completed Sessions",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.CompletedSessions(); }},
    {"    ", "7:25p Initial", "Failed Sessions",
     [](const MailerActivityRecord& r) -> std::int64_t { return r.FailedSessions(); }},
};

// Every log line fills the column left of the window.
constexpr bool LogLinesFit() {
  return std::all_of(std::begin(kWindow), std::end(kWindow), [](const WindowRow& row) {
    return row.LogLine.empty() || row.LogIndent.size() + row.LogLine.size() == kLogColumns;
  });
}
static_assert(LogLinesFit());

constexpr int Width(std::string_view sample) { return static_cast<int>(sample.size()); }

/// The gap beside a sample, wider or narrower by as much as the sample is
/// narrower or wider than its place, so that the borders keep their columns.
constexpr int Beside(int gap, int placeWidth, std::string_view sample) {
  return gap + placeWidth - Width(sample);
}

ScreenPiece Chars(std::string_view text) { return {ScreenPiece::Kind::Text, std::string(text), 0}; }
ScreenPiece Sgr(std::string_view parameters) {
  return {ScreenPiece::Kind::Colour, std::string(parameters), 0};
}
ScreenPiece Control(std::string_view sequence) {
  return {ScreenPiece::Kind::Control, std::string(sequence), 0};
}
ScreenPiece Skip(int columns) { return {ScreenPiece::Kind::Gap, {}, std::max(columns, 0)}; }

std::string Run(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

/// "├───┼───┤" and "└───┴───┘": the lower panel's rules.
ScreenRow PanelRule(std::string_view left, std::string_view middle, std::string_view right) {
  return {{Chars(
      Joined({left, Run(kHorizontal, kLowerLeft), middle, Run(kHorizontal, kPanelRight), right}))}};
}

ScreenRow CounterRow(const WindowRow& window, std::int64_t value) {
  ScreenRow row;
  std::vector<ScreenPiece>& pieces = row.Pieces;
  if (window.LogLine.empty()) {
    pieces = {Chars(kVertical), Skip(kLogColumns), Sgr("31;47")};
  } else {
    pieces = {Chars(Joined({kVertical, window.LogIndent})), Sgr("1;37"), Chars(window.LogLine),
              Sgr("0;31;47")};
  }
  const int slot = kLabelAndValue - Width(window.Label);
  pieces.insert(pieces.end(), {Chars(Joined({kVertical, "   "})), Sgr("34"), Chars(window.Label),
                               Sgr("30"), Chars(RightAligned(value, slot)), Chars(" "), Sgr("31"),
                               Chars(kVertical), Skip(15), Sgr("34;40"), Chars(kVertical)});
  return row;
}

}  // namespace

WindowValues ActivityWindowValues(const MailerActivityRecord& record) {
  WindowValues values{};
  for (std::size_t i = 0; i < kWindowRows; ++i) values[i] = kWindow[i].Value(record);
  return values;
}

std::vector<ScreenRow> ActivityScreen(const WindowValues& values) {
  std::vector<ScreenRow> rows;
  rows.push_back({{Sgr("40"), Control("2J"), Skip(1), Sgr("0;32"), Chars("FrontDoor 2.02/NC - "),
                   Chars(kNodeAddress), Skip(Beside(24, kNodeAddressWidth, kNodeAddress)),
                   Sgr("37"), Chars("Fri 16 Jul 93   7:25p")}});
  rows.push_back(
      {{Sgr("34"), Chars(Joined({kTopLeft, Run(kHorizontal, kTopLeftRun)})), Sgr("31;47"),
        Chars(Joined({kWindowTopLeft, Run(kDouble, 1), kTitleLeft, " Yesterdays Activity ",
                      kTitleRight, Run(kDouble, 17), kWindowTopRight})),
        Sgr("34;40"), Chars(Joined({Run(kHorizontal, kTopRightRun), kTopRight}))}});
  for (std::size_t i = 0; i < kWindowRows; ++i) rows.push_back(CounterRow(kWindow[i], values[i]));
  rows.push_back(
      {{Chars(Joined({kVertical, "    "})), Sgr("1;37"), Chars("7:25p Waiting"), Sgr("0;31;47"),
        Chars(Joined({kWindowBottomLeft, Run(kDouble, 41), kWindowBottomRight})), Skip(6),
        Sgr("36;40"), Chars("OK"), Skip(7), Sgr("34"), Chars(kVertical)}});
  rows.push_back(PanelRule(kTeeLeft, kCross, kTeeRight));
  rows.push_back(
      {{Chars(Joined({kVertical, " "})), Sgr("36"), Chars("From: "), Sgr("1;33"),
        Chars(kCallerLabel),
        Skip(Beside(Beside(31, kCallerLabelWidth, kCallerLabel), kCallerPhoneWidth, kCallerPhone)),
        Chars(kCallerPhone), Chars("  "), Sgr("0;34"), Chars(Joined({kVertical, " "})), Sgr("36"),
        Chars("Event  0 @ 24:00"), Sgr("34"), Chars(kVertical)}});
  rows.push_back({{Chars(kVertical), Skip(7), Sgr("36"), Chars("7-16-93 7:27p"), Skip(13),
                   Chars("Calls to System > 9536  "), Sgr("34"), Chars(kVertical),
                   Skip(kPanelRight), Chars(kVertical)}});
  rows.push_back(
      {{Chars(Joined({kVertical, " "})), Sgr("36"), Chars("To  : "), Sgr("1;33"),
        Chars(kSystemName),
        Skip(Beside(Beside(26, kSystemNameWidth, kSystemName), kNodeAddressWidth, kNodeAddress)),
        Chars(kNodeAddress), Chars("  "), Sgr("0;34"), Chars(kVertical), Skip(kPanelRight),
        Chars(kVertical)}});
  rows.push_back({{Chars(kVertical), Skip(7), Sgr("36"), Chars("7-26-93 7:27p"),
                   Skip(Beside(25, kLocationWidth, kLocation)), Chars(kLocation), Chars("  "),
                   Sgr("34"), Chars(kVertical), Skip(kPanelRight), Chars(kVertical)}});
  rows.push_back(PanelRule(kTeeLeft, kCross, kTeeRight));
  rows.push_back({{Chars(kVertical), Skip(17), Sgr("36"), Chars("Press Alt-H for help"), Skip(20),
                   Sgr("34"), Chars(kVertical), Skip(kPanelRight), Chars(kVertical)}});
  rows.push_back(PanelRule(kBottomLeft, kTeeUp, kBottomRight));
  rows.push_back({{Sgr("0"), Control("255D")}, true});
  return rows;
}

int RowColumns(const ScreenRow& row) {
  int columns = 0;
  for (const ScreenPiece& piece : row.Pieces) {
    if (piece.Type == ScreenPiece::Kind::Text) columns += Width(piece.Text);
    if (piece.Type == ScreenPiece::Kind::Gap) columns += piece.Columns;
  }
  return columns;
}

void WriteScreen(BulletinFile& bulletin, const std::vector<ScreenRow>& rows, ScreenForm form) {
  const bool ansi = form == ScreenForm::Ansi;
  for (const ScreenRow& row : rows) {
    if (row.AnsiOnly && !ansi) continue;
    for (const ScreenPiece& piece : row.Pieces) {
      switch (piece.Type) {
        case ScreenPiece::Kind::Text:
          bulletin.Write(piece.Text);
          break;
        case ScreenPiece::Kind::Colour:
          if (ansi) bulletin.WriteAnsi("[" + piece.Text + "m");
          break;
        case ScreenPiece::Kind::Control:
          if (ansi) bulletin.WriteAnsi("[" + piece.Text);
          break;
        case ScreenPiece::Kind::Gap:
          // ESC "[0C" would still move one column on most screens.
          if (piece.Columns <= 0) break;
          if (ansi) {
            bulletin.WriteAnsi("[" + std::to_string(piece.Columns) + "C");
          } else {
            bulletin.Write(Run(' ', piece.Columns));
          }
          break;
      }
    }
    bulletin.WriteLine();
  }
}

void WriteYesterdayActivity(Console& screen, std::string_view activityPath,
                            std::string_view bulletinDirectory, std::string_view outputName) {
  screen.SetColour(colour::kGreen);
  RecordFile activity = RecordFile::OpenForReading(activityPath, MailerActivityRecord::kSize);
  MailerActivityRecord record;
  activity.Read(record.Raw);
  const std::vector<ScreenRow> rows = ActivityScreen(ActivityWindowValues(record));
  const std::string base = UpperCase(bulletinDirectory) + std::string(outputName);

  BulletinFile ansi(base + ".ANS");
  WriteProgressLine(screen, colour::kGreen, ansi.DosPath());
  WriteScreen(ansi, rows, ScreenForm::Ansi);
  SaveBulletin(ansi);

  BulletinFile plain(base + ".ASC");
  WriteProgressLine(screen, colour::kGreen, plain.DosPath());
  WriteScreen(plain, rows, ScreenForm::Plain);
  SaveBulletin(plain);

  activity.Close();
}

}  // namespace vosket
