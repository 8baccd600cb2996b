#pragma once

#include <string>

namespace vosket::testing {

/// The help screen as MemoryConsole records it: "{CLS}", then each group of
/// lines after its colour ("{14}Vosket V3.0\n...").
std::string HelpScreenTranscript();

/// The help screen as the terminal console shows it without colours, in UTF-8.
std::string HelpScreenText();

}  // namespace vosket::testing
