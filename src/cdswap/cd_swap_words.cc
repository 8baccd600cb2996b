#include "cdswap/cd_swap_words.h"

#include "cdswap/cd_setup.h"
#include "cdswap/cd_swapper.h"
#include "driver/word_context.h"

namespace vosket {

void RunCdSetupWord(WordContext& context, std::string_view /*word*/) { RunCdSetup(context.Screen); }

void RunCdSwapperWord(WordContext& context, std::string_view /*word*/) {
  RunCdSwapper(context.Screen, context.BulletinDirectory);
}

}  // namespace vosket
