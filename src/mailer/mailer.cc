#include "mailer/mailer.h"

#include <memory>
#include <string>

#include "mailer/last_call_update.h"
#include "mailer/yesterday_activity.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "words/command_words.h"
#include "words/word_context.h"

namespace vosket {

namespace {

WordOutcome WriteCannotFind(Console& screen, std::string_view path) {
  screen.SetColour(colour::kRed);
  screen.WriteLine("Cannot find " + std::string(path));
  screen.WriteLine();
  return WordOutcome::Failed;
}

}  // namespace

std::unique_ptr<UserScan> CallerUserScan() { return std::make_unique<CallerScan>(); }

WordOutcome RunLastCallWord(WordContext& context, std::string_view word) {
  const std::string path = WordArgument(word, 3);
  if (path.empty()) return WordOutcome::NoParameter;
  if (!FileExists(path)) return WriteCannotFind(context.Screen, path);
  UpdateLastCall(context.Screen, context.DataDirectory, path, context.PassedScan<CallerScan>());
  return WordOutcome::Done;
}

WordOutcome RunYesterdayActivityWord(WordContext& context, std::string_view word) {
  Console& screen = context.Screen;
  const std::string argument = WordArgument(word, 3);
  screen.WriteLine(argument);
  if (argument.empty()) return WordOutcome::NoParameter;
  // Without a "-" there is no output name to write to.
  if (argument.find('-') == std::string::npos) {
    screen.SetColour(colour::kRed);
    screen.WriteLine("YD needs {path}-{output}: " + argument);
    screen.WriteLine();
    return WordOutcome::Failed;
  }
  const ActivityArguments split = SplitActivityArgument(argument);
  screen.WriteLine(split.Path);
  screen.WriteLine(split.Output);
  if (!FileExists(split.Path)) return WriteCannotFind(screen, split.Path);
  WriteYesterdayActivity(screen, split.Path, context.BulletinDirectory, split.Output);
  return WordOutcome::Done;
}

}  // namespace vosket
