#pragma once

#include <string>
#include <string_view>

namespace vosket {

/// Turns pipe-colour text (.ASC) into ANSI text: each pipe colour code ("|"
/// and two digits: 00-15 the foreground, 16-23 the background) becomes the SGR
/// sequence that sets the same two colours. Codes 24 to 99 select nothing and,
/// like every code, take no column, so they are dropped. Everything else
/// passes unchanged. The text may come in pieces; a code cut at the end of
/// one piece is finished by the next.
class PipeCodeConverter {
 public:
  std::string Convert(std::string_view piece);
  /// The end of the text: a "|" or "|" and one digit still waiting stays as written.
  std::string Finish();

 private:
  [[nodiscard]] std::string Sequence() const;

  std::string pending_;
  int foreground_ = 7;  // the screen's colours before the first code
  int background_ = 0;
};

/// The whole text through one PipeCodeConverter.
std::string PipeCodesToAnsi(std::string_view text);

}  // namespace vosket
