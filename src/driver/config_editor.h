#pragma once

namespace vosket {

class Console;

/// The CFG questions; writes VOSKET.CFG in the current directory.
void RunConfigEditor(Console& console);

}  // namespace vosket
