#include "ranked/ranked.h"

#include <cstddef>
#include <string>

#include "output/bulletin_file.h"
#include "output/bulletin_lines.h"
#include "platform/console/console.h"
#include "platform/process/clock.h"
#include "ranked/top_fifteen_bulletin.h"
#include "words/top_fifteen.h"
#include "words/user_table.h"
#include "words/word_context.h"

namespace vosket {

namespace {

// The words run once USERS.DAT holds this many records, whoever the table left out.
constexpr std::size_t kFewestUserRecords = 15;

}  // namespace

WordOutcome RunRankingWord(WordContext& context, std::string_view word) {
  const RankingMember& member = *FindRankingMember(word);
  if (context.UserRecordCount < kFewestUserRecords) {
    context.Screen.SetColour(colour::kLightCyan);
    context.Screen.WriteLine("Sorry, you must have more than 15 users to use the " +
                             std::string(member.Word) + " option!");
    return WordOutcome::Done;
  }
  member.Sort(context.Table);
  CopyTopFifteen(context.Table, member.Counter, context.Top);
  // The bulletins are written from a copy of the top fifteen, while the
  // words after this one sort the table and fill the rows again.
  const TopFifteenTable top = context.Top;
  context.HandOnTables();
  const std::string base = context.BulletinDirectory + context.Config.*member.BaseName;

  BulletinFile rip(base + ".RIP");
  WriteProgressLine(context.Screen, member.ConsoleColour, rip.DosPath());
  WriteTopFifteenRip(rip, member, top);
  SaveBulletin(rip);

  BulletinFile text(base + ".ASC");
  WriteProgressLine(context.Screen, member.ConsoleColour, text.DosPath());
  WriteTopFifteenText(text, member, top, context.Config, Now());
  SaveBulletin(text);
  return WordOutcome::Done;
}

}  // namespace vosket
