#include "driver/driver.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "bbsdata/main_config_record.h"
#include "bbsdata/record_bytes.h"
#include "bbsdata/user_record.h"
#include "bbsdata/utility_config.h"
#include "driver/command_words.h"
#include "driver/config_editor.h"
#include "driver/help_screen.h"
#include "driver/utility_config_reader.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "ranked/top_fifteen_bulletin.h"
#include "ranked/user_table.h"

namespace vosket {

namespace {

/// A record of HISTORY.DAT, one day of the BBS's activity.
constexpr std::size_t kHistoryRecordSize = 45;
/// PG2 needs more days of history than this.
constexpr std::size_t kFewestHistoryDays = 7;

/// What the driver holds for the whole run and hands to the tools.
struct Run {
  Console& Screen;
  UtilityConfig Config;
  std::string DataDirectory;
  std::string BulletinDirectory;
  /// USERS.DAT stays open for the whole run; the ranked words use its record count.
  RecordFile Users;
  UserTable Table;
  TopFifteenTable Top;
};

// The tools that come with later changes. Each gets what the driver hands it.

void RunFileListSetup(Console& /*console*/) {}
void RunUsageGraph(Run& /*run*/, std::string_view /*word*/) {}
void RunCdSwapper(Run& /*run*/, std::string_view /*word*/) {}
void RunCdSetup(Run& /*run*/, std::string_view /*word*/) {}
void RunBirthdayBulletin(Run& /*run*/, std::string_view /*word*/) {}
void RunMaleFemaleBulletin(Run& /*run*/, std::string_view /*word*/) {}
void RunPhonePrefixBulletin(Run& /*run*/, std::string_view /*word*/) {}
void RunSevenDayGraph(Run& /*run*/) {}
void RunPhoneListByName(Run& /*run*/, std::string_view /*word*/) {}
void RunPhoneListByRealName(Run& /*run*/, std::string_view /*word*/) {}
void RunUserInfoListByName(Run& /*run*/, std::string_view /*word*/) {}
void RunUserList(Run& /*run*/, std::string_view /*word*/) {}
void RunUserInfoListByRealName(Run& /*run*/, std::string_view /*word*/) {}
void RunCallsGraph(Run& /*run*/, std::string_view /*word*/) {}
void UpdateDescriptions(Run& /*run*/, std::string_view /*listName*/) {}
void UpdateLastCall(Run& /*run*/, std::string_view /*lastCallPath*/) {}
void RunYesterdayActivity(Run& /*run*/, std::string_view /*activityPath*/,
                          std::string_view /*outputBaseName*/) {}
void RunFilesOnline(Run& /*run*/, std::string_view /*conferenceSelector*/) {}
void SendShortMessage(Run& /*run*/, std::string_view /*user*/, std::string_view /*message*/) {}
void GenerateFileList(Run& /*run*/, std::string_view /*configPath*/) {}

// The driver's own handlers.

void HandleHelp(Run& run, std::string_view /*word*/) { ShowHelp(run.Screen); }

/// The settings read at start-up stay in force for the rest of the run.
void HandleConfigEditor(Run& run, std::string_view /*word*/) { RunConfigEditor(run.Screen); }

void HandleRanking(Run& run, std::string_view word) {
  RankingContext context{
      run.Config, run.BulletinDirectory, run.Users.RecordCount(), run.Table, run.Top, run.Screen};
  RunRankingWord(*FindRankingMember(word), context);
}

void HandleHistoryGraph(Run& run, std::string_view /*word*/) {
  RecordFile history = RecordFile::Open(run.DataDirectory + "HISTORY.DAT", kHistoryRecordSize);
  const std::size_t days = history.RecordCount();
  history.Close();
  if (days <= kFewestHistoryDays) {
    run.Screen.SetColour(colour::kRed);
    run.Screen.WriteLine("Sorry!  You must have at least 7 days of activity for this Bulletin!");
    return;
  }
  RunSevenDayGraph(run);
}

void HandleDescriptionUpdate(Run& run, std::string_view word) {
  const std::string name = WordArgument(word, 4);
  if (name.empty()) return;
  Console& screen = run.Screen;
  screen.SetColour(colour::kCyan);
  const std::string listPath = run.DataDirectory + name + ".DIR";
  if (!FileExists(listPath)) {
    screen.SetColour(colour::kRed);
    screen.WriteLine(name + " does not exist!");
    return;
  }
  screen.ClearScreen();
  screen.SetColour(colour::kWhite);
  screen.WriteLine("Using DIR file > " + listPath);
  screen.WriteLine();
  UpdateDescriptions(run, name);
}

void WriteCannotFind(Console& screen, std::string_view path) {
  screen.SetColour(colour::kRed);
  screen.WriteLine("Cannot find " + std::string(path));
  screen.WriteLine();
}

void HandleLastCall(Run& run, std::string_view word) {
  const std::string path = WordArgument(word, 3);
  if (path.empty()) return;
  if (!FileExists(path)) {
    WriteCannotFind(run.Screen, path);
    return;
  }
  UpdateLastCall(run, path);
}

void HandleYesterdayActivity(Run& run, std::string_view word) {
  Console& screen = run.Screen;
  const std::string argument = WordArgument(word, 3);
  screen.WriteLine(argument);
  if (argument.empty()) return;
  // Without a "-" there is no output name to write to.
  if (argument.find('-') == std::string::npos) {
    screen.SetColour(colour::kRed);
    screen.WriteLine("YD needs {path}-{output}: " + argument);
    screen.WriteLine();
    return;
  }
  const ActivityArguments split = SplitActivityArgument(argument);
  screen.WriteLine(split.Path);
  screen.WriteLine(split.Output);
  if (!FileExists(split.Path)) {
    WriteCannotFind(screen, split.Path);
    return;
  }
  RunYesterdayActivity(run, split.Path, split.Output);
}

void HandleFilesOnline(Run& run, std::string_view word) {
  const std::string selector = WordArgument(word, 3);
  if (selector.empty()) return;
  RunFilesOnline(run, selector);
}

void HandleShortMessage(Run& run, std::string_view word) {
  const ShortMessageArguments split = SplitShortMessageArgument(WordArgument(word, 3));
  if (!FileExists("SM.TXT")) {
    run.Screen.SetColour(colour::kRed);
    run.Screen.WriteLine("SM.TXT not Found!");
    return;
  }
  SendShortMessage(run, split.User, split.Message);
}

void HandleFileList(Run& run, std::string_view word) {
  const std::string configPath = WordArgument(word, 3);
  if (configPath.empty()) return;
  Console& screen = run.Screen;
  screen.SetColour(colour::kCyan);
  if (!FileExists(configPath)) {
    screen.SetColour(colour::kRed);
    screen.WriteLine(configPath + " does not exist!");
    screen.WriteLine("Run VOSKET FLCFG to set up this configuration file!");
    return;
  }
  screen.WriteLine("Using CFG file > " + configPath);
  GenerateFileList(run, configPath);
}

enum class Match { Exact, Prefix };

struct WordTest {
  int Order;
  Match Kind;
  std::string_view Word;
  void (*Handler)(Run& run, std::string_view word);
};

/// Every parameter goes through all of these, in this order; each test that
/// matches runs its handler, and the tests after it still run.
constexpr WordTest kWordTests[] = {
    {1, Match::Exact, "H", HandleHelp},
    {2, Match::Exact, "CFG", HandleConfigEditor},
    {3, Match::Exact, "M", HandleRanking},
    {4, Match::Exact, "C", HandleRanking},
    {5, Match::Exact, "DLK", HandleRanking},
    {6, Match::Exact, "DL", HandleRanking},
    {7, Match::Exact, "ULK", HandleRanking},
    {8, Match::Exact, "PG1", RunUsageGraph},
    {9, Match::Exact, "CDS", RunCdSwapper},
    {10, Match::Exact, "CDCFG", RunCdSetup},
    {11, Match::Exact, "BDAY", RunBirthdayBulletin},
    {12, Match::Exact, "SEX", RunMaleFemaleBulletin},
    {13, Match::Exact, "NUMS", RunPhonePrefixBulletin},
    {14, Match::Exact, "PG2", HandleHistoryGraph},
    {15, Match::Exact, "UL", HandleRanking},
    {16, Match::Exact, "PH-", RunPhoneListByName},
    {17, Match::Exact, "PH+", RunPhoneListByRealName},
    {18, Match::Exact, "USER-", RunUserInfoListByName},
    {19, Match::Exact, "USERS", RunUserList},
    {20, Match::Exact, "USER+", RunUserInfoListByRealName},
    {21, Match::Prefix, "MOD", HandleDescriptionUpdate},
    {22, Match::Prefix, "FD", HandleLastCall},
    {23, Match::Prefix, "YD", HandleYesterdayActivity},
    {24, Match::Prefix, "FO", HandleFilesOnline},
    {25, Match::Prefix, "SM", HandleShortMessage},
    {26, Match::Exact, "CG", RunCallsGraph},
    {27, Match::Prefix, "FL", HandleFileList},
};

constexpr bool TestsInOrder() {
  int expected = 1;
  for (const WordTest& test : kWordTests) {
    if (test.Order != expected++) return false;
  }
  return expected == 28;
}
static_assert(TestsInOrder(), "the 27 word tests run in their fixed order");

bool Matches(const WordTest& test, std::string_view word) {
  return test.Kind == Match::Exact ? word == test.Word : word.starts_with(test.Word);
}

void HandleParameter(Run& run, std::string_view parameter) {
  const std::string word = UpperCase(parameter);
  for (const WordTest& test : kWordTests) {
    if (Matches(test, word)) test.Handler(run, word);
  }
}

void ShowBanner(Console& console) {
  console.ClearScreen();
  console.SetColour(colour::kLightRed);
  console.WriteLine("Vosket V3.0");
  console.WriteLine(std::string(60, '\xCD'));
  console.SetColour(colour::kLightGreen);
  console.Write("Using File Structures from Korvanta ");
  console.WriteLine("12-25 Exp");
  console.WriteLine();
  console.SetColour(colour::kWhite);
  console.Write("Reading Information");
}

}  // namespace

int RunVosket(const std::vector<std::string>& words, Console& console) {
  bool normalRun = true;

  // The whole of VOSKET.CFG is read when it is opened, so the editor may
  // replace the file while its settings wait to be taken.
  const bool configPresent = FileExists("VOSKET.CFG");
  std::optional<TextReader> configFile;
  if (configPresent) {
    configFile = TextReader::Open("VOSKET.CFG");
  } else {
    ShowHelp(console);
    normalRun = false;
    console.SetColour(colour::kRed);
    console.WriteLine();
    console.WriteLine("Configuration File Not Found!");
    console.WriteLine("Please Run VOSKET CFG!");
  }

  if (words.empty() && normalRun) {
    ShowHelp(console);
    normalRun = false;
  }

  if (!words.empty()) {
    const std::string first = UpperCase(words.front());
    if (first == "FLCFG") {
      RunFileListSetup(console);
      normalRun = false;
    }
    if (first == "H") {
      ShowHelp(console);
      normalRun = false;
    }
    if (first == "CFG") {
      RunConfigEditor(console);
      normalRun = false;
    }
  }

  UtilityConfig config;
  if (normalRun) {
    ShowBanner(console);
    config = ReadUtilityConfig(*configFile, console);
    console.WriteLine("Done!");
    configFile.reset();
    console.WriteLine();
  }

  const MainConfigRecord mainConfig = ReadMainConfig("KORVANTA.DAT");
  std::string dataDirectory = mainConfig.DataDirectory();
  RecordFile users = RecordFile::Open(dataDirectory + "USERS.DAT", UserRecord::kSize);
  Run run{
      console,          std::move(config), std::move(dataDirectory), mainConfig.BulletinDirectory(),
      std::move(users), UserTable{},       TopFifteenTable{}};
  console.SetColour(colour::kGreen);

  if (!normalRun) return 0;

  run.Table = BuildUserTable(run.Users, run.Config.ExcludedSecurityLevel);

  for (const std::string& parameter : words) HandleParameter(run, parameter);
  return 0;
}

}  // namespace vosket
