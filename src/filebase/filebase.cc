#include "filebase/filebase.h"

#include <string>

#include "filebase/description_update.h"
#include "filebase/file_list.h"
#include "filebase/file_list_setup.h"
#include "filebase/files_online.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "words/command_words.h"
#include "words/word_context.h"

namespace vosket {

WordOutcome RunFilesOnlineWord(WordContext& context, std::string_view word) {
  const std::string conference = WordArgument(word, 3);
  if (conference.empty()) return WordOutcome::NoParameter;
  MarkFilesOnline(context.Screen, context.DataDirectory, conference);
  return WordOutcome::Done;
}

WordOutcome RunDescriptionUpdateWord(WordContext& context, std::string_view word) {
  const std::string name = WordArgument(word, 4);
  if (name.empty()) return WordOutcome::NoParameter;
  Console& screen = context.Screen;
  screen.SetColour(colour::kCyan);
  const std::string listPath = context.DataDirectory + name + ".DIR";
  if (!FileExists(listPath)) {
    screen.SetColour(colour::kRed);
    screen.WriteLine(name + " does not exist!");
    return WordOutcome::Failed;
  }
  screen.ClearScreen();
  screen.SetColour(colour::kWhite);
  screen.WriteLine("Using DIR file > " + listPath);
  screen.WriteLine();
  UpdateDescriptions(screen, context.DataDirectory, name);
  return WordOutcome::Done;
}

WordOutcome RunFileListWord(WordContext& context, std::string_view word) {
  const std::string configPath = WordArgument(word, 3);
  if (configPath.empty()) return WordOutcome::NoParameter;
  Console& screen = context.Screen;
  screen.SetColour(colour::kCyan);
  if (!FileExists(configPath)) {
    screen.SetColour(colour::kRed);
    screen.WriteLine(configPath + " does not exist!");
    screen.WriteLine("Run VOSKET FLCFG to set up this configuration file!");
    return WordOutcome::Failed;
  }
  screen.WriteLine("Using CFG file > " + configPath);
  GenerateFileList(screen, context.DataDirectory, configPath);
  return WordOutcome::Done;
}

void RunFileListSetUpWord(Console& console) { SetUpFileList(console); }

}  // namespace vosket
