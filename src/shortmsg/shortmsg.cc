#include "shortmsg/shortmsg.h"

#include <string>

#include "platform/console/console.h"
#include "platform/files/files.h"
#include "shortmsg/short_message_sender.h"
#include "words/command_words.h"
#include "words/word_context.h"

namespace vosket {

/// SM has no emptiness test of its own: without a parameter it still looks
/// for SM.TXT and refuses the user or the line it cannot find.
WordOutcome RunShortMessageWord(WordContext& context, std::string_view word) {
  const bool noParameter = WordArgument(word, 3).empty();
  if (!FileExists("SM.TXT")) {
    context.Screen.SetColour(colour::kRed);
    context.Screen.WriteLine("SM.TXT not Found!");
    return noParameter ? WordOutcome::NoParameter : WordOutcome::Failed;
  }
  const ShortMessageArguments texts = ShortMessageTexts(word);
  const bool sent =
      SendShortMessage(context.Screen, context.DataDirectory, texts.User, texts.Message);
  if (noParameter) return WordOutcome::NoParameter;
  return sent ? WordOutcome::Done : WordOutcome::Failed;
}

}  // namespace vosket
