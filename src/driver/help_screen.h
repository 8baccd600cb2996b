#pragma once

namespace vosket {

class Console;

/// Clears the screen and shows the command words.
void ShowHelp(Console& console);

}  // namespace vosket
