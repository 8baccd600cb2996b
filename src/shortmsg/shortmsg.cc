#include "shortmsg/shortmsg.h"

#include "shortmsg/short_message_sender.h"
#include "words/word_context.h"

namespace vosket {

WordOutcome RunShortMessageWord(WordContext& context, std::string_view userText,
                                std::string_view lineText) {
  return SendShortMessage(context.Screen, context.DataDirectory, userText, lineText)
             ? WordOutcome::Done
             : WordOutcome::Failed;
}

}  // namespace vosket
