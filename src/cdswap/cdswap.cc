#include "cdswap/cdswap.h"

#include "cdswap/cd_setup.h"
#include "cdswap/cd_swapper.h"
#include "words/word_context.h"

namespace vosket {

WordOutcome RunCdSetupWord(WordContext& context, std::string_view /*word*/) {
  RunCdSetup(context.Screen);
  return WordOutcome::Done;
}

WordOutcome RunCdSwapperWord(WordContext& context, std::string_view /*word*/) {
  return RunCdSwapper(context.Screen, context.BulletinDirectory) ? WordOutcome::Done
                                                                 : WordOutcome::Failed;
}

}  // namespace vosket
