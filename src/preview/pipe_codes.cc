/*
 * Copies text through and replaces colour codes, while the converter remembers both current
 * colours and an unfinished code from one piece to the next. Convert is called for the pieces in
 * order and Finish once after the last, or a waiting "|" would be lost.
 */
#include "preview/pipe_codes.h"

#include <utility>

namespace vosket {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The ANSI colour digit of a DOS colour 0-7: DOS counts blue before red.
char AnsiDigit(int colour) {
  // The two orders differ by swapping the bits for 1 and 4, so DOS 1 gives 4 and DOS 3 gives 6.
  // The mask drops the brightness bit: 12 becomes 4 and gives 1.
  static constexpr char kDigits[] = {'0', '4', '2', '6', '1', '5', '3', '7'};
  return kDigits[colour & 7];
}

}  // namespace

std::string PipeCodeConverter::Sequence() const {
  // The leading 0 resets everything, so the bold of an earlier bright colour does not stay on. It
  // also resets the background, which is why both colours are written each time.
  std::string sequence = "\x1b[0;";
  if (foreground_ >= 8) sequence += "1;";
  sequence += '3';
  sequence += AnsiDigit(foreground_);
  sequence += ";4";
  sequence += AnsiDigit(background_);
  sequence += 'm';
  return sequence;
}

std::string PipeCodeConverter::Convert(std::string_view piece) {
  std::string text = std::move(pending_);
  pending_.clear();
  text += piece;
  std::string ansi;
  ansi.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '|') {
      ansi += text[i++];
      continue;
    }
    if (text.size() - i < 3) {
      // A code may go on in the next piece.
      const bool digitsSoFar = text.size() - i == 1 || IsDigit(text[i + 1]);
      if (digitsSoFar) {
        pending_ = text.substr(i);
        break;
      }
    }
    if (text.size() - i >= 3 && IsDigit(text[i + 1]) && IsDigit(text[i + 2])) {
      const int code = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
      if (code <= 15) {
        foreground_ = code;
        ansi += Sequence();
      } else if (code <= 23) {
        background_ = code - 16;
        ansi += Sequence();
      }
      i += 3;
      continue;
    }
    // Steps over this one character only, so in "||12" the second bar still begins a code.
    ansi += text[i++];
  }
  return ansi;
}

std::string PipeCodeConverter::Finish() { return std::exchange(pending_, {}); }

std::string PipeCodesToAnsi(std::string_view text) {
  PipeCodeConverter converter;
  std::string ansi = converter.Convert(text);
  ansi += converter.Finish();
  return ansi;
}

}  // namespace vosket
