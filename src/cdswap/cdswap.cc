#include "cdswap/cdswap.h"

#include <optional>
#include <string>

#include "bbsdata/utility_config.h"
#include "cdswap/cd_setup.h"
#include "cdswap/cd_swapper.h"
#include "platform/process/run_error.h"
#include "text/upper_case.h"
#include "words/word_context.h"

namespace vosket {

void RefuseUnusableCdBulletinName() {
  const std::optional<std::string> stored = StoredCdBulletinName();
  if (!stored) return;
  // CDS upper-cases the name before it uses it.
  const std::string name = UpperCase(*stored);
  if (RefusedBaseName(name) == BaseNameRefusal::None) return;
  throw RunError{dos_error::kPathNotFound,
                 "reading CDCFG.VSK line 2 (\"" + name + "\" " + BaseNameRefusalText(name) + ")",
                 {}};
}

WordOutcome RunCdSetupWord(WordContext& context, std::string_view /*word*/) {
  RunCdSetup(context.Screen);
  return WordOutcome::Done;
}

WordOutcome RunCdSwapperWord(WordContext& context, std::string_view /*word*/) {
  return RunCdSwapper(context.Screen, context.BulletinDirectory) ? WordOutcome::Done
                                                                 : WordOutcome::Failed;
}

}  // namespace vosket
