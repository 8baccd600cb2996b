#pragma once

namespace vosket {

class Console;

/// CDCFG: asks for the CD drive's letter and the bulletin name, each again
/// after a red line until CDS can use it (one letter; a name a run may give a
/// bulletin), and writes both, as typed, as the two lines of CDCFG.VSK in the
/// current directory.
void RunCdSetup(Console& console);

}  // namespace vosket
