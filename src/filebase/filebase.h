#pragma once

#include <string_view>

namespace vosket {

class Console;
struct WordContext;
enum class WordOutcome;

/// FO:{conf}: marks the listed files of the conference's areas online or
/// offline by whether they are on disk. `conference` is not empty.
WordOutcome RunFilesOnlineWord(WordContext& context, std::string_view conference);

/// MOD:{name}, once the driver has found DataDirectory + name + ".DIR":
/// offers the module titles of the list as descriptions.
WordOutcome RunDescriptionUpdateWord(WordContext& context, std::string_view listName);

/// FL:{cfg}, once the driver has found the configuration: writes its listing.
WordOutcome RunFileListWord(WordContext& context, std::string_view configPath);

/// FLCFG as the first word: the file-list set-up, which reads KORVANTA.DAT
/// itself; no other word runs after it.
void RunFileListSetUpWord(Console& console);

}  // namespace vosket
