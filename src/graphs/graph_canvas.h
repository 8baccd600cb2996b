#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vosket {

class BulletinFile;

/// Every graph is written twice from one description of its rows: as an
/// ANSI screen and as a plain text screen.
enum class GraphForm { Ansi, Text };

/// ANSI first, as the SysOp sees them written.
inline constexpr GraphForm kGraphForms[] = {GraphForm::Ansi, GraphForm::Text};

/// The bulletin's path in the form: base + ".ANS" or + ".ASC".
std::string GraphPath(std::string_view base, GraphForm form);

/// Lays out one form of a graph. A row is described once, with its colour
/// sequences and its text; the ANSI form keeps the sequences, the text form
/// drops them, so both forms show the same text wherever they do not differ
/// on purpose.
class GraphCanvas {
 public:
  GraphCanvas(BulletinFile& file, GraphForm form) : file_(file), form_(form) {}

  [[nodiscard]] GraphForm Form() const { return form_; }
  /// ESC + `sequence` in the ANSI form; nothing in the text form.
  void Ansi(std::string_view sequence);
  /// Text on the screen, in both forms.
  void Text(std::string_view text);
  /// `count` copies of `cell`.
  void Repeat(std::string_view cell, std::size_t count);
  /// Ends the line with CR LF.
  void EndLine();
  /// A line of nothing but ESC + `sequence`, which only the ANSI form has.
  void AnsiLine(std::string_view sequence);

 private:
  BulletinFile& file_;
  GraphForm form_;
};

}  // namespace vosket
