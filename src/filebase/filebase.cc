#include "filebase/filebase.h"

#include "filebase/description_update.h"
#include "filebase/file_list.h"
#include "filebase/file_list_setup.h"
#include "filebase/files_online.h"
#include "words/word_context.h"

namespace vosket {

WordOutcome RunFilesOnlineWord(WordContext& context, std::string_view conference) {
  MarkFilesOnline(context.Screen, context.DataDirectory, conference);
  return WordOutcome::Done;
}

WordOutcome RunDescriptionUpdateWord(WordContext& context, std::string_view listName) {
  UpdateDescriptions(context.Screen, context.DataDirectory, listName);
  return WordOutcome::Done;
}

WordOutcome RunFileListWord(WordContext& context, std::string_view configPath) {
  GenerateFileList(context.Screen, context.DataDirectory, configPath);
  return WordOutcome::Done;
}

void RunFileListSetUpWord(Console& console) { SetUpFileList(console); }

}  // namespace vosket
