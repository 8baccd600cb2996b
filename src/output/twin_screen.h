#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vosket {

/// The two forms of one screen: the ANSI screen (.ANS) and the plain screen
/// with the BBS's pipe codes (.ASC).
enum class ScreenForm { Ansi, Plain };

/// ANSI first, as the SysOp sees them written.
inline constexpr ScreenForm kScreenForms[] = {ScreenForm::Ansi, ScreenForm::Plain};

/// The bulletin's path in the form: base + ".ANS" or + ".ASC".
std::string ScreenPath(std::string_view base, ScreenForm form);

/// `count` copies of `cell`.
std::string Repeated(std::string_view cell, std::size_t count);

/// One screen written in both forms from one description: text both forms
/// show, escapes only the ANSI form has, gaps that are a cursor move in the
/// ANSI form and blanks in the plain one, and lines only the ANSI form has.
/// Lines end CR LF; a screen may end inside a line.
class TwinScreen {
 public:
  /// Text both forms show.
  TwinScreen& Text(std::string_view text);
  /// A number both forms show, right-aligned in `width` characters.
  TwinScreen& Number(std::int64_t value, int width = 0);
  /// `count` copies of `cell` in both forms.
  TwinScreen& Repeat(std::string_view cell, std::size_t count);
  /// ESC + `sequence` ("[33m"), which only the ANSI form carries.
  TwinScreen& Ansi(std::string_view sequence);
  /// `columns` columns to the right: ESC "[n" "C" in the ANSI form, blanks in
  /// the plain one; nothing for 0 or less (ESC "[0C" would still move one
  /// column on most screens).
  TwinScreen& Gap(int columns);
  /// Text in which the two forms differ on purpose.
  TwinScreen& Differ(std::string_view ansi, std::string_view plain);
  /// Ends the line in both forms.
  TwinScreen& EndLine();
  /// Ends the line in the ANSI form; the plain form has no such line.
  TwinScreen& EndAnsiLine();

  [[nodiscard]] const std::string& Bytes(ScreenForm form) const {
    return form == ScreenForm::Ansi ? ansi_ : plain_;
  }

 private:
  std::string ansi_;
  std::string plain_;
  /// Where the plain form's line in progress begins.
  std::size_t plainLineStart_ = 0;
};

/// Writes the form of the screen to ScreenPath(base, form), replacing any
/// file of that name in one safe step (a failure stops the run, RunError).
void SaveScreen(const TwinScreen& screen, std::string_view base, ScreenForm form);

}  // namespace vosket
