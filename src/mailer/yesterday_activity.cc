#include "mailer/yesterday_activity.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "bbsdata/record_bytes.h"
#include "mailer/mailer_activity_record.h"
#include "output/bulletin_lines.h"
#include "output/twin_screen.h"
#include "platform/console/console.h"
#include "platform/files/files.h"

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

std::string Run(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

/// "├───┼───┤" and "└───┴───┘": the lower panel's rules.
void PanelRule(TwinScreen& screen, std::string_view left, std::string_view middle,
               std::string_view right) {
  screen.Text(
      Joined({left, Run(kHorizontal, kLowerLeft), middle, Run(kHorizontal, kPanelRight), right}));
  screen.EndLine();
}

void CounterRow(TwinScreen& screen, const WindowRow& window, std::int64_t value) {
  if (window.LogLine.empty()) {
    screen.Text(kVertical).Gap(kLogColumns).Ansi("[31;47m");
  } else {
    screen.Text(Joined({kVertical, window.LogIndent})).Ansi("[1;37m").Text(window.LogLine);
    screen.Ansi("[0;31;47m");
  }
  const int slot = kLabelAndValue - Width(window.Label);
  screen.Text(Joined({kVertical, "   "})).Ansi("[34m").Text(window.Label).Ansi("[30m");
  screen.Number(value, slot).Text(" ").Ansi("[31m").Text(kVertical).Gap(15).Ansi("[34;40m");
  screen.Text(kVertical).EndLine();
}

}  // namespace

WindowValues ActivityWindowValues(const MailerActivityRecord& record) {
  WindowValues values{};
  for (std::size_t i = 0; i < kWindowRows; ++i) values[i] = kWindow[i].Value(record);
  return values;
}

TwinScreen ActivityScreen(const WindowValues& values) {
  TwinScreen screen;
  screen.Ansi("[40m").Ansi("[2J").Gap(1).Ansi("[0;32m").Text("FrontDoor 2.02/NC - ");
  screen.Text(kNodeAddress).Gap(Beside(24, kNodeAddressWidth, kNodeAddress)).Ansi("[37m");
  screen.Text("Fri 16 Jul 93   7:25p").EndLine();
  screen.Ansi("[34m").Text(Joined({kTopLeft, Run(kHorizontal, kTopLeftRun)})).Ansi("[31;47m");
  screen.Text(Joined({kWindowTopLeft, Run(kDouble, 1), kTitleLeft, " Yesterdays Activity ",
                      kTitleRight, Run(kDouble, 17), kWindowTopRight}));
  screen.Ansi("[34;40m").Text(Joined({Run(kHorizontal, kTopRightRun), kTopRight})).EndLine();
  for (std::size_t i = 0; i < kWindowRows; ++i) CounterRow(screen, kWindow[i], values[i]);
  screen.Text(Joined({kVertical, "    "})).Ansi("[1;37m").Text("7:25p Waiting").Ansi("[0;31;47m");
  screen.Text(Joined({kWindowBottomLeft, Run(kDouble, 41), kWindowBottomRight})).Gap(6);
  screen.Ansi("[36;40m").Text("OK").Gap(7).Ansi("[34m").Text(kVertical).EndLine();
  PanelRule(screen, kTeeLeft, kCross, kTeeRight);
  screen.Text(Joined({kVertical, " "})).Ansi("[36m").Text("From: ").Ansi("[1;33m");
  screen.Text(kCallerLabel);
  screen.Gap(Beside(Beside(31, kCallerLabelWidth, kCallerLabel), kCallerPhoneWidth, kCallerPhone));
  screen.Text(kCallerPhone).Text("  ").Ansi("[0;34m").Text(Joined({kVertical, " "}));
  screen.Ansi("[36m").Text("Event  0 @ 24:00").Ansi("[34m").Text(kVertical).EndLine();
  screen.Text(kVertical).Gap(7).Ansi("[36m").Text("7-16-93 7:27p").Gap(13);
  screen.Text("Calls to System > 9536  ").Ansi("[34m").Text(kVertical).Gap(kPanelRight);
  screen.Text(kVertical).EndLine();
  screen.Text(Joined({kVertical, " "})).Ansi("[36m").Text("To  : ").Ansi("[1;33m");
  screen.Text(kSystemName);
  screen.Gap(Beside(Beside(26, kSystemNameWidth, kSystemName), kNodeAddressWidth, kNodeAddress));
  screen.Text(kNodeAddress).Text("  ").Ansi("[0;34m").Text(kVertical).Gap(kPanelRight);
  screen.Text(kVertical).EndLine();
  screen.Text(kVertical).Gap(7).Ansi("[36m").Text("7-26-93 7:27p");
  screen.Gap(Beside(25, kLocationWidth, kLocation)).Text(kLocation).Text("  ").Ansi("[34m");
  screen.Text(kVertical).Gap(kPanelRight).Text(kVertical).EndLine();
  PanelRule(screen, kTeeLeft, kCross, kTeeRight);
  screen.Text(kVertical).Gap(17).Ansi("[36m").Text("Press Alt-H for help").Gap(20);
  screen.Ansi("[34m").Text(kVertical).Gap(kPanelRight).Text(kVertical).EndLine();
  PanelRule(screen, kBottomLeft, kTeeUp, kBottomRight);
  // Only the ANSI form closes with a reset and a return to the line's start.
  screen.Ansi("[0m").Ansi("[255D").EndAnsiLine();
  return screen;
}

void WriteYesterdayActivity(Console& screen, std::string_view activityPath,
                            std::string_view bulletinDirectory, std::string_view outputName) {
  screen.SetColour(colour::kGreen);
  RecordFile activity = RecordFile::OpenForReading(activityPath, MailerActivityRecord::kSize);
  MailerActivityRecord record;
  activity.Read(record.Raw);
  const TwinScreen activityScreen = ActivityScreen(ActivityWindowValues(record));
  const std::string base = UpperCase(bulletinDirectory) + std::string(outputName);
  for (const ScreenForm form : kScreenForms) {
    WriteProgressLine(screen, colour::kGreen, ScreenPath(base, form));
    SaveScreen(activityScreen, base, form);
  }

  activity.Close();
}

}  // namespace vosket
