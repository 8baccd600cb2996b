#pragma once

#include <string_view>

namespace vosket {

struct WordContext;

/// CDCFG: the two questions of the CD swapper; writes CDCFG.VSK.
void RunCdSetupWord(WordContext& context, std::string_view word);

/// CDS: publishes the prepared bulletin of the CD in the drive that CDCFG.VSK
/// names under its bulletin name, in the swap directory.
void RunCdSwapperWord(WordContext& context, std::string_view word);

}  // namespace vosket
