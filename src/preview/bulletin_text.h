#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "preview/pipe_codes.h"
#include "preview/terminal_screen.h"

namespace vosket {

/// The kinds of file in the bulletin directory that the preview shows.
enum class BulletinKind {
  Ansi,        // .ANS: text with ANSI sequences
  PipeColour,  // .ASC: text with the BBS's pipe colour codes
  List,        // .LST: CP437 text; USERS.LST, for callers, has pipe colour codes
  Rip,         // .RIP: a RIPscrip script
};

/// The kind a file name's extension gives, in any case; none for other files.
std::optional<BulletinKind> KindOfBulletin(std::string_view fileName);

/// Feeds the text of a .ANS, .ASC or .LST bulletin to a screen as the BBS
/// sends it to a caller: the pipe codes of .ASC and .LST become colours (the
/// address and phone lists have none, so they stay plain text), and a line
/// that is only the pause code "%PA" (the BBS waits for a key there) shows
/// nothing. A .LST is no ANSI text: an ESC in it is a glyph. The text may
/// come in pieces.
class BulletinTextReader {
 public:
  explicit BulletinTextReader(BulletinKind kind) : kind_(kind) {}

  void Draw(TerminalScreen& screen, std::string_view piece);
  /// The end of the text: whatever still waits for more is drawn.
  void Finish(TerminalScreen& screen);

 private:
  void Send(TerminalScreen& screen, std::string_view text);

  BulletinKind kind_;
  PipeCodeConverter pipeCodes_;
  bool lineStart_ = true;
  std::string held_;  // the start of a line that may still be the pause code
};

}  // namespace vosket
