#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "bbsdata/utility_config.h"
#include "platform/process/clock.h"
#include "words/top_fifteen.h"

namespace vosket {

class BulletinFile;
class Console;

/// One of the six Top-15 bulletins: everything in which they differ.
struct RankingMember {
  std::string_view Word;                 // "M"
  std::string UtilityConfig::*BaseName;  // &UtilityConfig::TopPostersBulletin
  int ConsoleColour;                     // of both progress lines
  RankingCounter Counter;
  void (*Sort)(UserTable&);    // SortByPosts
  std::string_view TextTitle;  // line 2 of the .ASC, 49 columns with its frame
  int NameWidth;               // W: the name and its padding in the .ASC
  int ValueWidth;              // w: the value in the .ASC
  std::string_view TextUnit;   // " Posts"
  std::string_view RipTitle;   // 22 characters
  int RipWidth;                // B: name and value together in the .RIP
  std::string_view RipUnit;    // " Msgs"
};

/// M, C, DLK, DL, ULK, UL, in the order of the help screen.
std::span<const RankingMember> RankingMembers();
/// The member of a command word, or nullptr.
const RankingMember* FindRankingMember(std::string_view word);

/// The RIPscrip scene of the member's ranking (38 lines), from the filled table.
void WriteTopFifteenRip(BulletinFile& rip, const RankingMember& member, const TopFifteenTable& top);
/// The framed pipe-colour screen, ending with the date stamp and, when
/// PauseFlag is "Y", the pause line.
void WriteTopFifteenText(BulletinFile& text, const RankingMember& member,
                         const TopFifteenTable& top, const UtilityConfig& config,
                         const DateTime& today);

}  // namespace vosket
