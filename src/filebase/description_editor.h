#pragma once

#include <cstddef>
#include <string>

namespace vosket {

class Console;

/// The line input of the description update: edits `text` at the cursor,
/// with a spinner in random colours while no key is waiting. Typed
/// characters replace `text` from its start and are echoed in yellow, at
/// most `maximum` of them (one more rings the bell); Backspace takes the last
/// one back; other control keys do nothing; Enter ends the input. `text` is
/// not cleared first, so Enter before anything is typed returns it unchanged.
/// Off a terminal the keys are the characters of the next input line.
std::string EditLine(Console& screen, std::string text, std::size_t maximum);

}  // namespace vosket
