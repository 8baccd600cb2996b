#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vosket {

class BulletinFile;
class Console;
struct MailerActivityRecord;

/// One piece of a row of the activity screen. The ANSI form writes every
/// piece; the plain form writes the text, turns each gap into spaces and
/// leaves colours and screen controls out.
struct ScreenPiece {
  enum class Kind { Text, Colour, Control, Gap };
  Kind Type = Kind::Text;
  /// Text: the characters; Colour: the SGR parameters ("0;32"); Control: the
  /// sequence after ESC "[" ("2J").
  std::string Text;
  /// Gap: the columns skipped (cursor forward in the ANSI form).
  int Columns = 0;
};

struct ScreenRow {
  std::vector<ScreenPiece> Pieces;
  /// Only the ANSI form has the row (its closing reset).
  bool AnsiOnly = false;
};

/// The counters of the "Yesterdays Activity" window, in the order of its rows.
constexpr std::size_t kWindowRows = 10;
using WindowValues = std::array<std::int64_t, kWindowRows>;
WindowValues ActivityWindowValues(const MailerActivityRecord& record);

/// The mailer's screen with the window's values: 22 rows, the last of them
/// ANSI only. Each value is right-aligned in its slot, so that label and
/// value fill 37 columns; a wider value pushes the rest of its row.
std::vector<ScreenRow> ActivityScreen(const WindowValues& values);

/// The columns a row takes on the screen.
int RowColumns(const ScreenRow& row);

enum class ScreenForm { Ansi, Plain };
/// Writes each row of the form, each ending with CR LF.
void WriteScreen(BulletinFile& bulletin, const std::vector<ScreenRow>& rows, ScreenForm form);

/// YD:{path}-{output}: reads record 0 of the activity file at `activityPath`
/// and writes the upper-cased bulletin directory + `outputName` + ".ANS",
/// then + ".ASC". An activity file shorter than a record stops the run
/// before anything is written.
void WriteYesterdayActivity(Console& screen, std::string_view activityPath,
                            std::string_view bulletinDirectory, std::string_view outputName);

}  // namespace vosket
