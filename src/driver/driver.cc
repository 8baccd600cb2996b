#include "driver/driver.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bbsdata/history_record.h"
#include "bbsdata/main_config_record.h"
#include "bbsdata/user_record.h"
#include "bbsdata/utility_config.h"
#include "cdswap/cd_swap_words.h"
#include "driver/command_words.h"
#include "driver/config_editor.h"
#include "driver/help_screen.h"
#include "driver/program_name.h"
#include "driver/utility_config_reader.h"
#include "driver/word_context.h"
#include "filebase/filebase_words.h"
#include "graphs/graph_words.h"
#include "mailer/mailer_words.h"
#include "platform/commit_batch.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "platform/upper_case.h"
#include "ranked/ranked_words.h"
#include "ranked/user_table.h"
#include "shortmsg/short_message_words.h"
#include "userlists/userlist_words.h"

namespace vosket {

namespace {

/// PG2 needs more days of history than this.
constexpr std::size_t kFewestHistoryDays = 7;

using WordHandler = WordOutcome (*)(WordContext& context, std::string_view word);

// The driver's own handlers.

WordOutcome HandleHelp(WordContext& context, std::string_view /*word*/) {
  ShowHelp(context.Screen);
  return WordOutcome::Done;
}

/// The settings read at start-up stay in force for the rest of the run.
WordOutcome HandleConfigEditor(WordContext& context, std::string_view /*word*/) {
  RunConfigEditor(context.Screen);
  return WordOutcome::Done;
}

/// A history too short for the graph is refused, which is no fault of the run.
WordOutcome HandleHistoryGraph(WordContext& context, std::string_view word) {
  RecordFile history =
      RecordFile::OpenForReading(context.DataDirectory + "HISTORY.DAT", HistoryRecord::kSize);
  const std::size_t days = history.RecordCount();
  history.Close();
  if (days <= kFewestHistoryDays) {
    context.Screen.SetColour(colour::kRed);
    context.Screen.WriteLine(
        "Sorry!  You must have at least 7 days of activity for this Bulletin!");
    return WordOutcome::Done;
  }
  return WriteUsageGraph7(context, word);
}

WordOutcome HandleDescriptionUpdate(WordContext& context, std::string_view word) {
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
  return RunDescriptionUpdateWord(context, name);
}

WordOutcome WriteCannotFind(Console& screen, std::string_view path) {
  screen.SetColour(colour::kRed);
  screen.WriteLine("Cannot find " + std::string(path));
  screen.WriteLine();
  return WordOutcome::Failed;
}

WordOutcome HandleLastCall(WordContext& context, std::string_view word) {
  const std::string path = WordArgument(word, 3);
  if (path.empty()) return WordOutcome::NoParameter;
  if (!FileExists(path)) return WriteCannotFind(context.Screen, path);
  return RunLastCallWord(context, path);
}

WordOutcome HandleYesterdayActivity(WordContext& context, std::string_view word) {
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
  return RunYesterdayActivityWord(context, split.Path, split.Output);
}

WordOutcome HandleFilesOnline(WordContext& context, std::string_view word) {
  const std::string conference = WordArgument(word, 3);
  if (conference.empty()) return WordOutcome::NoParameter;
  return RunFilesOnlineWord(context, conference);
}

/// SM has no emptiness test of its own: without a parameter it still looks
/// for SM.TXT and refuses the user or the line it cannot find.
WordOutcome HandleShortMessage(WordContext& context, std::string_view word) {
  const bool noParameter = WordArgument(word, 3).empty();
  if (!FileExists("SM.TXT")) {
    context.Screen.SetColour(colour::kRed);
    context.Screen.WriteLine("SM.TXT not Found!");
    return noParameter ? WordOutcome::NoParameter : WordOutcome::Failed;
  }
  const ShortMessageArguments split = SplitShortMessageArgument(WordArgument(word, 3));
  // The line is the text after the first "," of the whole parameter; without
  // a "," it is all of it, which is no number, so the line is refused.
  const std::size_t comma = word.find(',');
  const WordOutcome sent = RunShortMessageWord(
      context, split.User, comma == std::string_view::npos ? word : word.substr(comma + 1));
  return noParameter ? WordOutcome::NoParameter : sent;
}

WordOutcome HandleFileList(WordContext& context, std::string_view word) {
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
  return RunFileListWord(context, configPath);
}

enum class Match { Exact, Prefix };

struct WordTest {
  int Order;
  Match Kind;
  std::string_view Word;
  WordHandler Handler;
  /// A prefix word as the help screen shows it with its parameter.
  std::string_view WithParameter = {};
};

/// Every parameter goes through all of these, in this order; each test that
/// matches runs its handler, and the tests after it still run.
constexpr WordTest kWordTests[] = {
    {1, Match::Exact, "H", HandleHelp},
    {2, Match::Exact, "CFG", HandleConfigEditor},
    {3, Match::Exact, "M", RunRankedWord},
    {4, Match::Exact, "C", RunRankedWord},
    {5, Match::Exact, "DLK", RunRankedWord},
    {6, Match::Exact, "DL", RunRankedWord},
    {7, Match::Exact, "ULK", RunRankedWord},
    {8, Match::Exact, "PG1", WriteUsageGraph15},
    {9, Match::Exact, "CDS", RunCdSwapperWord},
    {10, Match::Exact, "CDCFG", RunCdSetupWord},
    {11, Match::Exact, "BDAY", RunBirthdayWord},
    {12, Match::Exact, "SEX", RunGenderWord},
    {13, Match::Exact, "NUMS", RunPhonePrefixWord},
    {14, Match::Exact, "PG2", HandleHistoryGraph},
    {15, Match::Exact, "UL", RunRankedWord},
    {16, Match::Exact, "PH-", RunUserListWord},
    {17, Match::Exact, "PH+", RunUserListWord},
    {18, Match::Exact, "USER-", RunUserListWord},
    {19, Match::Exact, "USERS", RunUserListWord},
    {20, Match::Exact, "USER+", RunUserListWord},
    {21, Match::Prefix, "MOD", HandleDescriptionUpdate, "MOD:{.DIR}"},
    {22, Match::Prefix, "FD", HandleLastCall, "FD:{path}"},
    {23, Match::Prefix, "YD", HandleYesterdayActivity, "YD:{path}-{output}"},
    {24, Match::Prefix, "FO", HandleFilesOnline, "FO:{conf}"},
    {25, Match::Prefix, "SM", HandleShortMessage, "SM:{#1},{#2}"},
    {26, Match::Exact, "CG", WriteCallsGraph},
    {27, Match::Prefix, "FL", HandleFileList, "FL:{cfg}"},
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

/// Carries out one parameter; false when it did not do its work. A word
/// that no test takes, or whose keyword is followed by one character and
/// nothing more (FOO, MODS), is no command word; a prefix word alone or with
/// its colon only (FO, FO:) misses its parameter. Either is said on
/// standard error, and the console shows what it showed before.
bool HandleParameter(WordContext& context, std::string_view parameter) {
  const std::string word = UpperCase(parameter);
  const WordTest* matched = nullptr;
  WordOutcome outcome = WordOutcome::Done;
  for (const WordTest& test : kWordTests) {
    if (!Matches(test, word)) continue;
    matched = &test;
    const WordOutcome result = test.Handler(context, word);
    if (result != WordOutcome::Done) outcome = result;
  }
  if (matched != nullptr && outcome == WordOutcome::NoParameter &&
      (word == matched->Word || word == std::string(matched->Word) + ":")) {
    context.Screen.WriteErrorLine(std::string(matched->Word) +
                                  " needs its parameter: " + std::string(matched->WithParameter));
    return false;
  }
  if (matched == nullptr || outcome == WordOutcome::NoParameter) {
    context.Screen.WriteErrorLine("Unknown word ignored: " + std::string(parameter));
    return false;
  }
  return outcome == WordOutcome::Done;
}

void ShowBanner(Console& console) {
  console.ClearScreen();
  console.SetColour(colour::kLightRed);
  console.WriteLine(kProgramName);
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
  // A first word that runs on its own runs also without VOSKET.CFG.
  bool firstWordRan = false;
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
      RunFileListSetUpWord(console);
      normalRun = false;
      firstWordRan = true;
    }
    if (first == "H") {
      ShowHelp(console);
      normalRun = false;
      firstWordRan = true;
    }
    if (first == "CFG") {
      RunConfigEditor(console);
      normalRun = false;
      firstWordRan = true;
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
  const std::string dataDirectory = mainConfig.DataDirectory();
  const std::string bulletinDirectory = mainConfig.BulletinDirectory();
  const std::string bbsName = mainConfig.BbsName();
  // USERS.DAT stays open for the whole run; the words that update it open it themselves.
  RecordFile users = RecordFile::OpenForReading(dataDirectory + "USERS.DAT", UserRecord::kSize);
  console.SetColour(colour::kGreen);

  // Without VOSKET.CFG no word was carried out, which cron must hear of.
  if (!normalRun) return configPresent || firstWordRan ? kExitDone : kExitWordFailed;

  UserTable table = BuildUserTable(users, config.ExcludedSecurityLevel);
  TopFifteenTable top;
  WordContext context{
      console, config, dataDirectory, bulletinDirectory, bbsName, users.RecordCount(), table, top};
  bool allDone = true;
  for (const std::string& parameter : words) {
    // The files a word replaces are put in place together when it ends,
    // before the next word can read them.
    CommitBatch batch;
    if (!HandleParameter(context, parameter)) allDone = false;
    batch.Finish();
  }
  return allDone ? kExitDone : kExitWordFailed;
}

}  // namespace vosket
