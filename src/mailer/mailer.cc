#include "mailer/mailer.h"

#include "mailer/last_call_update.h"
#include "mailer/yesterday_activity.h"
#include "words/word_context.h"

namespace vosket {

WordOutcome RunLastCallWord(WordContext& context, std::string_view lastCallPath) {
  UpdateLastCall(context.Screen, context.DataDirectory, lastCallPath);
  return WordOutcome::Done;
}

WordOutcome RunYesterdayActivityWord(WordContext& context, std::string_view activityPath,
                                     std::string_view output) {
  WriteYesterdayActivity(context.Screen, activityPath, context.BulletinDirectory, output);
  return WordOutcome::Done;
}

}  // namespace vosket
