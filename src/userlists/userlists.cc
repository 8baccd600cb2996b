#include "userlists/userlists.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "output/bulletin_file.h"
#include "output/bulletin_lines.h"
#include "output/twin_screen.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "platform/process/clock.h"
#include "userlists/birthday_bulletin.h"
#include "userlists/gender_bulletin.h"
#include "userlists/phone_lists.h"
#include "userlists/phone_prefix_bulletin.h"
#include "userlists/prefix_table.h"
#include "userlists/user_lists.h"
#include "words/user_table.h"
#include "words/word_context.h"

namespace vosket {

namespace {

/// One of the five list words: everything in which they differ.
struct UserListMember {
  std::string_view Word;      // "USER-"
  std::string_view FileName;  // "A_USER.LST", in the bulletin directory
  int ConsoleColour;          // of the progress line
  void (*Sort)(UserTable&);
  /// The name each entry is listed under (the framed list always shows Name).
  ShortText<36> UserSummary::*ListedName;
  void (*Write)(BulletinFile& list, const UserListMember& member, const UserOrder& users,
                const WordContext& context);
};

void WriteFramedList(BulletinFile& list, const UserListMember& /*member*/, const UserOrder& users,
                     const WordContext& context) {
  WriteUserList(list, users, context.Config, context.BbsName);
}

void WriteAddresses(BulletinFile& list, const UserListMember& member, const UserOrder& users,
                    const WordContext& /*context*/) {
  WriteAddressList(list, users, member.ListedName);
}

void WritePhones(BulletinFile& list, const UserListMember& member, const UserOrder& users,
                 const WordContext& /*context*/) {
  WritePhoneList(list, users, member.ListedName);
}

constexpr UserListMember kListMembers[] = {
    {"USERS", "USERS.LST", colour::kCyan, &SortByName, &UserSummary::Name, &WriteFramedList},
    {"USER-", "A_USER.LST", colour::kCyan, &SortByName, &UserSummary::Name, &WriteAddresses},
    {"USER+", "R_USER.LST", colour::kCyan, &SortByRealName, &UserSummary::RealName,
     &WriteAddresses},
    {"PH-", "A_PHONE.LST", colour::kBlue, &SortByPhone, &UserSummary::Name, &WritePhones},
    {"PH+", "R_PHONE.LST", colour::kBlue, &SortByPhone, &UserSummary::RealName, &WritePhones},
};

RecordFile OpenUsers(const WordContext& context) {
  return RecordFile::OpenForReading(context.DataDirectory + "USERS.DAT", UserRecord::kSize);
}

void WriteConsoleLine(Console& screen, int consoleColour, const std::string& text) {
  screen.SetColour(consoleColour);
  screen.WriteLine(text);
}

}  // namespace

WordOutcome RunUserListWord(WordContext& context, std::string_view word) {
  for (const UserListMember& member : kListMembers) {
    if (member.Word != word) continue;
    member.Sort(context.Table);
    // The list is written from its own copy of the order, while the words
    // after it sort the table again.
    const UserOrder users = context.Table.Order();
    context.HandOnTables();
    BulletinFile list =
        BulletinFile::Streamed(context.BulletinDirectory + std::string(member.FileName));
    WriteProgressLine(context.Screen, member.ConsoleColour, list.DosPath());
    member.Write(list, member, users, context);
    SaveBulletin(list);
  }
  return WordOutcome::Done;
}

bool IsUserListWord(std::string_view word) {
  return std::any_of(std::begin(kListMembers), std::end(kListMembers),
                     [word](const UserListMember& member) { return member.Word == word; });
}

std::unique_ptr<UserScan> BirthdayUserScan() {
  return std::make_unique<BirthdayScan>(BirthdayKey(Now()));
}

std::unique_ptr<UserScan> GenderUserScan() { return std::make_unique<GenderScan>(); }

std::unique_ptr<UserScan> PrefixUserScan() { return std::make_unique<PrefixScan>(); }

WordOutcome RunBirthdayWord(WordContext& context, std::string_view /*word*/) {
  const std::string key = BirthdayKey(Now());
  const std::string base = context.BulletinDirectory + "BIRTHDAY";
  for (const ScreenForm form : kScreenForms) {
    WriteProgressLine(context.Screen, colour::kCyan, ScreenPath(base, form));
  }
  RecordFile users = OpenUsers(context);
  const std::vector<std::string> names =
      BirthdayNames(users, key, context.PassedScan<BirthdayScan>());
  users.Close();
  const TwinScreen screen = BirthdayScreen(names);
  // BIRTHDAY.ASC goes to the disk before BIRTHDAY.ANS.
  SaveScreen(screen, base, ScreenForm::Plain);
  SaveScreen(screen, base, ScreenForm::Ansi);
  return WordOutcome::Done;
}

WordOutcome RunGenderWord(WordContext& context, std::string_view /*word*/) {
  RecordFile users = OpenUsers(context);
  const GenderCounts counts = CountGenders(users, context.PassedScan<GenderScan>());
  users.Close();
  const std::string base = context.BulletinDirectory + context.Config.MaleFemaleBulletin;
  const TwinScreen screen = GenderScreen(counts, context.BbsName);
  for (const ScreenForm form : kScreenForms) {
    // This bulletin's progress lines have no ">".
    WriteConsoleLine(context.Screen, colour::kLightGreen,
                     "Now Generating " + ScreenPath(base, form));
    SaveScreen(screen, base, form);
  }
  return WordOutcome::Done;
}

WordOutcome RunPhonePrefixWord(WordContext& context, std::string_view /*word*/) {
  Console& screen = context.Screen;
  screen.ClearScreen();
  if (!FileExists("NUMS.CFG")) {
    WriteConsoleLine(screen, colour::kRed, "Cannot Find NUMS.CFG....");
    return WordOutcome::Failed;
  }
  const std::string base = context.BulletinDirectory + context.Config.PhoneNumbersBulletin;
  RecordFile users = OpenUsers(context);
  TextReader prefixFile = TextReader::Open("NUMS.CFG");
  PrefixTable table = ReadPrefixTable(prefixFile);
  screen.WriteLine("Scanning for " + std::to_string(table.PrefixLines()) + " records in " +
                   std::to_string(table.TotalLines()) + " Cities !");
  screen.WriteLine("Scanning Users......");
  CountPrefixes(table, users, context.PassedScan<PrefixScan>());
  users.Close();
  if (table.IgnoredLines > 0) {
    const std::size_t ignored = table.IgnoredLines;
    WriteConsoleLine(screen, colour::kRed,
                     "NUMS.CFG holds more than " + std::to_string(PrefixTable::kMaxLines) +
                         " lines: the last " + std::to_string(ignored) +
                         (ignored == 1 ? " line was" : " lines were") + " ignored!");
  }
  for (const ScreenForm form : kScreenForms) {
    WriteProgressLine(screen, colour::kYellow, ScreenPath(base, form));
  }
  const TwinScreen bulletin = PhonePrefixScreen(table, context.BbsName);
  for (const ScreenForm form : kScreenForms) SaveScreen(bulletin, base, form);
  return WordOutcome::Done;
}

}  // namespace vosket
