#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vosket {

/// One character cell: its CP437 glyph and its DOS colours.
struct ScreenCell {
  std::uint8_t Glyph = ' ';
  std::uint8_t Foreground = 7;  // 0-15
  std::uint8_t Background = 0;  // 0-7
  bool Blink = false;

  bool operator==(const ScreenCell&) const = default;
};

/// The 80-column CP437 screen of a caller's ANSI terminal, which bulletin
/// text is drawn on as the terminal draws it: 25 rows in view, which scroll
/// on past the last one (a clear screen scrolls everything out of view), a
/// character in column 80 wrapping the cursor to the next line at once, as DOS
/// does. The rows that scroll out of view stay, so the whole bulletin makes
/// one tall picture. Understood: the SGR colours, cursor moves (A B C D H f),
/// saving and restoring the cursor (s u), clearing the screen (2J) and the line
/// (K), line wrap on and off (?7h ?7l), CR, LF, BS, TAB and BEL; ^Z (0x1A)
/// ends the text, as it ends a DOS text file. Every other byte is a glyph.
class TerminalScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRowsInView = 25;
  using Row = std::array<ScreenCell, kColumns>;

  /// At most `rowLimit` rows are kept at once; text below them is counted in
  /// Height but not kept.
  explicit TerminalScreen(std::size_t rowLimit);

  /// Draws the next piece of the text; a sequence cut between pieces is
  /// finished by the next.
  void Draw(std::string_view text);
  /// Draws one byte as its glyph, a control byte too (ESC in plain text).
  void DrawGlyph(std::uint8_t glyph) { Put(glyph); }

  /// Rows from the top down to the last one that holds text.
  [[nodiscard]] std::size_t Height() const { return height_; }
  /// True when text went below the rows that are kept.
  [[nodiscard]] bool Overflowed() const { return overflowed_; }
  /// Rows above the view that hold text (up to Height): nothing can change them any more.
  [[nodiscard]] std::size_t FinishedRows() const;
  /// All rows above the view, blank ones that only line feeds passed through too.
  [[nodiscard]] std::size_t RowsAboveView() const { return viewTop_; }
  /// The first row still kept (rows above it were forgotten).
  [[nodiscard]] std::size_t FirstKeptRow() const { return firstKept_; }
  /// Row `row` (FirstKeptRow() <= row < Height(), and kept).
  [[nodiscard]] const Row& RowAt(std::size_t row) const { return rows_[row - firstKept_]; }
  /// True when row `row` is kept.
  [[nodiscard]] bool Kept(std::size_t row) const;
  /// Lets go of the rows above `row` (at most RowsAboveView()), once they are
  /// shown; blank rows below Height() need no showing, as they are written blank.
  void ForgetRowsBefore(std::size_t row);

 private:
  struct Attribute {
    int Foreground = 7;  // 0-7, brightness apart
    int Background = 0;
    bool Bright = false;
    bool Blink = false;
    bool Reverse = false;
  };
  enum class State { Text, Escape, Sequence, Ended };

  void Put(std::uint8_t glyph);
  void LineFeed();
  void RunSequence(char final);
  void SelectRendition();
  void EraseLine(int mode);
  void ClearScreen();
  [[nodiscard]] ScreenCell Blank() const;
  /// The kept row at `row`, added (blank) when needed; none past the kept rows.
  Row* Touch(std::size_t row);
  [[nodiscard]] int Parameter(std::size_t index, int otherwise) const;

  std::size_t rowLimit_;
  std::deque<Row> rows_;
  std::size_t firstKept_ = 0;
  std::size_t height_ = 0;
  bool overflowed_ = false;

  std::size_t viewTop_ = 0;
  std::size_t row_ = 0;  // the cursor, counted from the top of the picture
  int column_ = 0;
  std::size_t savedRow_ = 0;  // in the view
  int savedColumn_ = 0;
  bool wrap_ = true;
  Attribute attribute_;
  ScreenCell blank_;  // what a cleared cell holds

  State state_ = State::Text;
  std::vector<int> parameters_;
  bool privateMarker_ = false;
};

}  // namespace vosket
