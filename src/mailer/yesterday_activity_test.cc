/*
 * Checks the activity window from record to file. Some tests turn a MailerActivityRecord into
 * WindowValues, render them with ActivityScreen and compare bytes, row counts and border columns.
 * The others run WriteYesterdayActivity in a temporary directory and look at the files, the
 * console and the error. Both kinds compare against the same two expected screens of a quiet day,
 * so a change to the layout has to be made in those strings first. The expected text is UTF-8 in
 * the source and CP437 when compared, where a box character is a single byte.
 */
#include "mailer/yesterday_activity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "mailer/mailer_activity_record.h"
#include "platform/process/run_error.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"
#include "text/cp437.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::RawBytes;
using testing::TempDirectory;

std::string Spaces(std::size_t count) { return std::string(count, ' '); }

// Within this namespace the name hides the Repeated of twin_screen.h, so the expected borders are
// not built by the code under test. The cell is a string and not a char because a box character
// takes several bytes in UTF-8.
std::string Repeated(std::string_view text, std::size_t count) {
  std::string result;
  for (std::size_t i = 0; i < count; ++i) result += text;
  return result;
}

/// The rows as a caller sees them, written in UTF-8 here for reading and
/// turned into the CP437 bytes of the file, each ending CR LF.
std::string Screen(const std::vector<std::string>& rows) {
  std::string bytes;
  // CR LF is added after the conversion, so each element of `rows` is exactly one line and the
  // last one is ended as well.
  for (const std::string& row : rows) bytes += Utf8ToCp437(row) + "\r\n";
  return bytes;
}

// A border is 1 + 57 + 1 + 17 + 1 = 77 columns wide. These constants must stay above the two
// expected screens: strings at namespace scope are initialised in the order of their definition,
// and the screens copy them.
const std::string kRule = "├" + Repeated("─", 57) + "┼" + Repeated("─", 17) + "┤";
const std::string kBottom = "└" + Repeated("─", 57) + "┴" + Repeated("─", 17) + "┘";
const std::string kPlainTail = " │               │";
// The same tail as kPlainTail, with the 15 blanks between the borders replaced by a cursor move of
// 15 columns.
const std::string kAnsiTail = " \x1B[31m│\x1B[15C\x1B[34;40m│";

/// Counters of 0 but for BytesSent, 123,456,789.
WindowValues QuietDay() {
  MailerActivityRecord record;
  record.SetBytesSent(123456789);
  // Going through ActivityWindowValues makes the screen tests cover the mapping from record to
  // rows as well.
  return ActivityWindowValues(record);
}

// The 21 rows of the plain form. Label, blanks and value of a counter fill 37 columns: "Bytes
// Sent" is 10, then 18 blanks and 9 digits. With the border, 17 columns, the window's edge, 3
// blanks and the 18 of kPlainTail that gives 1 + 17 + 1 + 3 + 37 + 18 = 77.
const std::string kQuietDayPlain = Screen({
    " FrontDoor 2.02/NC - 1:105/2025" + Spaces(24) + "Fri 16 Jul 93   7:25p",
    "┌─────────────────╒═╡ Yesterdays Activity ╞═════════════════╕───────────────┐",
    "│                 │   Inbound Mail Calls" + Spaces(18) + "0" + kPlainTail,
    "│                 │   Outbound Mail Calls" + Spaces(17) + "0" + kPlainTail,
    "│                 │   Human Callers" + Spaces(23) + "0" + kPlainTail,
    "│                 │   Files Sent" + Spaces(26) + "0" + kPlainTail,
    "│                 │   Bytes Sent" + Spaces(18) + "123456789" + kPlainTail,
    "│ +  7:24p FOSSIL:│   File Requests" + Spaces(23) + "0" + kPlainTail,
    "│    7:24p Running│   Files Received" + Spaces(22) + "0" + kPlainTail,
    "│ +  7:25p Event 0│   Bytes Received" + Spaces(22) + "0" + kPlainTail,
    "│    7:25p Process│   Completed Sessions" + Spaces(18) + "0" + kPlainTail,
    "│    7:25p Initial│   Failed Sessions" + Spaces(21) + "0" + kPlainTail,
    "│    7:25p Waiting╘═════════════════════════════════════════╛      OK       │",
    kRule,
    "│ From: Al #3" + Spaces(31) + "503-555-0142  │ Event  0 @ 24:00│",
    "│       7-16-93 7:27p             Calls to System > 9536  │                 │",
    "│ To  : Harbor Light" + Spaces(26) + "1:105/2025  │" + Spaces(17) + "│",
    "│       7-26-93 7:27p" + Spaces(25) + "Eugene, OR  │" + Spaces(17) + "│",
    kRule,
    "│                 Press Alt-H for help                    │                 │",
    kBottom,
});

// The same screen with colours, plus a 22nd row holding the closing escapes. Wide gaps are cursor
// moves here, but the blanks before a counter stay real blanks because they belong to the padded
// number. Colours carry over from row to row: kRule has no escape of its own and takes the blue
// that the row before it left on.
const std::string kQuietDayAnsi = Screen({
    std::string("\x1B[40m\x1B[2J\x1B[1C\x1B[0;32mFrontDoor 2.02/NC - 1:105/2025\x1B[24C") +
        "\x1B[37mFri 16 Jul 93   7:25p",
    std::string(
        "\x1B[34m┌─────────────────\x1B[31;47m╒═╡ Yesterdays Activity ╞═════════════════╕") +
        "\x1B[34;40m───────────────┐",
    "│\x1B[17C\x1B[31;47m│   \x1B[34mInbound Mail Calls\x1B[30m" + Spaces(18) + "0" + kAnsiTail,
    "│\x1B[17C\x1B[31;47m│   \x1B[34mOutbound Mail Calls\x1B[30m" + Spaces(17) + "0" + kAnsiTail,
    "│\x1B[17C\x1B[31;47m│   \x1B[34mHuman Callers\x1B[30m" + Spaces(23) + "0" + kAnsiTail,
    "│\x1B[17C\x1B[31;47m│   \x1B[34mFiles Sent\x1B[30m" + Spaces(26) + "0" + kAnsiTail,
    "│\x1B[17C\x1B[31;47m│   \x1B[34mBytes Sent\x1B[30m" + Spaces(18) + "123456789" + kAnsiTail,
    "│ \x1B[1;37m+  7:24p FOSSIL:\x1B[0;31;47m│   \x1B[34mFile Requests\x1B[30m" + Spaces(23) +
        "0" + kAnsiTail,
    "│    \x1B[1;37m7:24p Running\x1B[0;31;47m│   \x1B[34mFiles Received\x1B[30m" + Spaces(22) +
        "0" + kAnsiTail,
    "│ \x1B[1;37m+  7:25p Event 0\x1B[0;31;47m│   \x1B[34mBytes Received\x1B[30m" + Spaces(22) +
        "0" + kAnsiTail,
    "│    \x1B[1;37m7:25p Process\x1B[0;31;47m│   \x1B[34mCompleted Sessions\x1B[30m" + Spaces(18) +
        "0" + kAnsiTail,
    "│    \x1B[1;37m7:25p Initial\x1B[0;31;47m│   \x1B[34mFailed Sessions\x1B[30m" + Spaces(21) +
        "0" + kAnsiTail,
    std::string(
        "│    \x1B[1;37m7:25p Waiting\x1B[0;31;47m╘═════════════════════════════════════════╛") +
        "\x1B[6C\x1B[36;40mOK\x1B[7C\x1B[34m│",
    kRule,
    std::string("│ \x1B[36mFrom: \x1B[1;33mAl #3\x1B[31C503-555-0142  ") +
        "\x1B[0;34m│ \x1B[36mEvent  0 @ 24:00\x1B[34m│",
    "│\x1B[7C\x1B[36m7-16-93 7:27p\x1B[13CCalls to System > 9536  \x1B[34m│\x1B[17C│",
    "│ \x1B[36mTo  : \x1B[1;33mHarbor Light\x1B[26C1:105/2025  \x1B[0;34m│\x1B[17C│",
    "│\x1B[7C\x1B[36m7-26-93 7:27p\x1B[25CEugene, OR  \x1B[34m│\x1B[17C│",
    kRule,
    "│\x1B[17C\x1B[36mPress Alt-H for help\x1B[20C\x1B[34m│\x1B[17C│",
    kBottom,
    "\x1B[0m\x1B[255D",
});

std::string Written(const WindowValues& values, ScreenForm form) {
  return ActivityScreen(values).Bytes(form);
}

/// The columns of each line of the plain form, which is the screen as seen.
std::vector<int> LineColumns(const std::string& plain) {
  // Counts bytes as columns, which holds for CP437 text without escapes; in the ANSI form the
  // escapes would be counted too. "ab\r\nc\r\n" gives 2 and 1, and text after the last CR LF is
  // not reported.
  std::vector<int> columns;
  std::size_t start = 0;
  for (std::size_t end = plain.find("\r\n"); end != std::string::npos;
       end = plain.find("\r\n", start)) {
    columns.push_back(static_cast<int>(end - start));
    // Skips both CR and LF; a smaller step would count the LF as part of the next line.
    start = end + 2;
  }
  return columns;
}

/// The number of lines of a form.
std::size_t Lines(const std::string& bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

TEST(YesterdayActivity, BothScreensOfAQuietDay) {
  EXPECT_EQ(Written(QuietDay(), ScreenForm::Plain), kQuietDayPlain);
  EXPECT_EQ(Written(QuietDay(), ScreenForm::Ansi), kQuietDayAnsi);
}

TEST(YesterdayActivity, WindowRowsTakeTheirCounters) {
  // Each counter gets a different value, so two swapped rows cannot go unnoticed.
  MailerActivityRecord record;
  record.SetInboundMailCalls(1);
  record.SetOutboundMailCalls(2);
  record.SetHumanCallers(3);
  record.SetFilesSent(4);
  record.SetBytesSent(5);
  record.SetFileRequests(6);
  record.SetFilesReceived(7);
  record.SetBytesReceived(8);
  record.SetCompletedSessions(9);
  record.SetFailedSessions(65535);
  const WindowValues values = ActivityWindowValues(record);
  // The parentheses around the braces keep the preprocessor from splitting the list at its commas
  // into extra macro arguments.
  EXPECT_EQ(values, (WindowValues{1, 2, 3, 4, 5, 6, 7, 8, 9, 65535}));
  const std::string plain = Written(values, ScreenForm::Plain);
  // "Failed Sessions" takes 15 of the 37 columns and leaves a slot of 22, so the five digits of
  // 65535 follow 17 blanks.
  EXPECT_NE(plain.find(Utf8ToCp437("│    7:25p Initial│   Failed Sessions" + Spaces(17) + "65535" +
                                   kPlainTail + "\r\n")),
            std::string::npos);
}

TEST(YesterdayActivity, BordersStandInTheirColumns) {
  WindowValues widest{};
  widest.fill(65535);
  // The lowest 32-bit number prints as 11 characters, sign included. The slots are 37 - 10 = 27
  // here and 37 - 14 = 23 for Bytes Received, so neither row may be pushed.
  widest[4] = std::numeric_limits<std::int32_t>::min();  // Bytes Sent
  widest[7] = std::numeric_limits<std::int32_t>::min();  // Bytes Received
  for (const WindowValues& values : {QuietDay(), widest}) {
    // The 22nd row, the closing reset, is the ANSI form's alone.
    EXPECT_EQ(Lines(Written(values, ScreenForm::Ansi)), 22U);
    const std::vector<int> columns = LineColumns(Written(values, ScreenForm::Plain));
    // An ASSERT, since the indexing below would run past the vector if rows were missing.
    ASSERT_EQ(columns.size(), 21U);
    // The heading row has no borders and ends one column short of the others.
    EXPECT_EQ(columns[0], 76);
    for (std::size_t row = 1; row < 21; ++row) {
      EXPECT_EQ(columns[row], 77) << "row " << row + 1;
    }
  }
}

TEST(YesterdayActivity, AValueWiderThanItsSlotPushesItsRow) {
  WindowValues values{};
  values[1] = std::numeric_limits<std::int64_t>::max();  // 19 digits in a slot of 18
  const std::string plain = Written(values, ScreenForm::Plain);
  // Index 3 is the row of values[1], after the heading, the top border and the first counter. The
  // label's 19 columns and 19 digits make 38 instead of 37, so the row grows from 77 to 78.
  EXPECT_EQ(LineColumns(plain)[3], 78);
  // With the slot overfull no blank is left between label and number. The CR LF on either side
  // ties the match to one complete row.
  EXPECT_NE(plain.find(Utf8ToCp437("\r\n│                 │   Outbound Mail Calls"
                                   "9223372036854775807" +
                                   kPlainTail + "\r\n")),
            std::string::npos)
      << Cp437ToUtf8(plain);
}

/// A BBS main directory entered as the current one, with the mailer's
/// activity file FD\FD.LOG.
class ActivityFiles {
 public:
  ActivityFiles() {
    MailerActivityRecord record;
    record.Raw.fill(0x77);  // the mailer's bytes around the counters are not read
    // Clears bytes 196 to 223 so that the counters read as 0 in spite of the filling. The clearing
    // has to come before SetBytesSent, or it could wipe the value.
    for (std::size_t i = 196; i < 224; ++i) record.Raw[i] = 0;
    record.SetBytesSent(123456789);
    dir_.WriteFile("FD/FD.LOG", RawBytes(record));
    // The directory is created in lower case while the bulletin goes to TEXT\, so the tests also
    // depend on DOS paths being matched without regard to case.
    std::filesystem::create_directory(dir_.Path() / "text");
  }
  [[nodiscard]] const TempDirectory& Dir() const { return dir_; }

 private:
  // Being a member, it is set up before the constructor's body writes into it, and it lasts as
  // long as the fixture, so relative DOS paths resolve throughout a test.
  TempDirectory dir_{true};
};

TEST(YesterdayActivity, WritesBothFilesIntoTheUpperCasedDirectory) {
  const ActivityFiles files;
  // The old bulletin is longer than the new one, so writing over it without replacing it would
  // leave a tail that the comparison below catches.
  files.Dir().WriteFile("text/YESTRDAY.ASC",
                        "an older and much longer bulletin\r\n" + Spaces(4000) + "\r\n");
  // The second run finds both bulletins already there and must give the same result.
  for (int run = 0; run < 2; ++run) {
    MemoryConsole console;
    WriteYesterdayActivity(console, "FD\\FD.LOG", "text\\", "YESTRDAY");
    // The transcript fixes the order, .ANS before .ASC, and shows the directory in upper case
    // although it was passed in lower case.
    EXPECT_EQ(
        console.Transcript(),
        "{2}{2}Now Generating > TEXT\\YESTRDAY.ANS\n{2}Now Generating > TEXT\\YESTRDAY.ASC\n");
    // The exact list also shows that no temporary file stays behind.
    EXPECT_EQ(files.Dir().ListNames("text"), "YESTRDAY.ANS YESTRDAY.ASC");
    EXPECT_EQ(files.Dir().ReadFile("text/YESTRDAY.ANS"), kQuietDayAnsi);
    EXPECT_EQ(files.Dir().ReadFile("text/YESTRDAY.ASC"), kQuietDayPlain);
  }
}

TEST(YesterdayActivity, ShortActivityFileStopsTheRunWithNothingWritten) {
  const ActivityFiles files;
  // One byte less than the 224 that the fixture's clearing loop reaches, so record 0 cannot be
  // read whole.
  files.Dir().WriteFile("FD/FD.LOG", std::string(223, '\0'));
  MemoryConsole console;
  const RunError error =
      ErrorOf([&console] { WriteYesterdayActivity(console, "FD\\FD.LOG", "TEXT\\", "YESTRDAY"); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading FD\\FD.LOG");
  // An empty directory and a silent console show that the record is read before the first progress
  // line and before a file is created.
  EXPECT_EQ(files.Dir().ListNames("text"), "");
  EXPECT_EQ(console.Text(), "");
}

}  // namespace
}  // namespace vosket
