#pragma once

#include <string_view>

namespace vosket {

struct WordContext;
enum class WordOutcome;

/// CDCFG: the two questions of the CD swapper; writes CDCFG.VSK.
WordOutcome RunCdSetupWord(WordContext& context, std::string_view word);

/// Before any word runs: RunError 3 when CDCFG.VSK holds a bulletin name the
/// BBS could not open, so that CDS never publishes under it.
void RefuseUnusableCdBulletinName();

/// CDS: publishes the prepared bulletin of the CD in the drive that CDCFG.VSK
/// names under its bulletin name, in the swap directory. Without CDCFG.VSK,
/// a usable label or a prepared bulletin for it, nothing is copied and the
/// word has failed.
WordOutcome RunCdSwapperWord(WordContext& context, std::string_view word);

}  // namespace vosket
