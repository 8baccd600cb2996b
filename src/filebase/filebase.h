#pragma once

#include <string_view>

namespace vosket {

class Console;
struct WordContext;
enum class WordOutcome;

/// FO:{conf}: marks the listed files of the conference's areas online or
/// offline by whether they are on disk.
WordOutcome RunFilesOnlineWord(WordContext& context, std::string_view word);

/// MOD:{name}: offers the module titles of DataDirectory + name + ".DIR" as
/// descriptions; a list that does not exist fails the word.
WordOutcome RunDescriptionUpdateWord(WordContext& context, std::string_view word);

/// FL:{cfg}: writes the listing the file-list configuration describes; a
/// configuration that does not exist fails the word.
WordOutcome RunFileListWord(WordContext& context, std::string_view word);

/// FLCFG as the first word: the file-list set-up, which reads KORVANTA.DAT
/// itself; no other word runs after it.
void RunFileListSetUpWord(Console& console);

}  // namespace vosket
