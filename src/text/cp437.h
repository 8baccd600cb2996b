#pragma once

#include <string>
#include <string_view>

namespace vosket {

/// CP437 text as UTF-8: every byte as its Unicode character, 0x01-0x1F as
/// their CP437 glyphs except BEL, BS, LF, CR and ESC, which pass through.
std::string Cp437ToUtf8(std::string_view cp437);

/// CP437 text as the screen draws it: every byte as its glyph, the controls
/// included, and NUL as a blank.
std::string Cp437GlyphsToUtf8(std::string_view cp437);

/// UTF-8 text as CP437; a character CP437 lacks becomes "?".
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace vosket
