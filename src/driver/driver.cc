#include "driver/driver.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/main_config_record.h"
#include "bbsdata/user_record.h"
#include "bbsdata/utility_config.h"
#include "cdswap/cdswap.h"
#include "driver/config_editor.h"
#include "driver/help_screen.h"
#include "driver/program_name.h"
#include "driver/utility_config_reader.h"
#include "driver/word_runner.h"
#include "driver/word_table.h"
#include "filebase/filebase.h"
#include "graphs/graphs.h"
#include "mailer/mailer.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "platform/process/threads.h"
#include "ranked/ranked.h"
#include "shortmsg/shortmsg.h"
#include "text/upper_case.h"
#include "userlists/userlists.h"
#include "words/command_words.h"
#include "words/top_fifteen.h"
#include "words/user_loader.h"
#include "words/user_table.h"
#include "words/word_context.h"

namespace vosket {

namespace {

/// The BBS's main configuration, in its main directory.
constexpr const char* kMainConfigFile = "KORVANTA.DAT";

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

/// Every parameter goes through all of these, in this order; each test that
/// matches runs its handler, and the tests after it still run.
constexpr WordTest kWordTests[] = {
    {1, Match::Exact, "H", HandleHelp, Shares::Everything, WordUse::Help},
    {2, Match::Exact, "CFG", HandleConfigEditor, Shares::Everything, WordUse::SetUp},
    {3, Match::Exact, "M", RunRankingWord, Shares::UserTable},
    {4, Match::Exact, "C", RunRankingWord, Shares::UserTable},
    {5, Match::Exact, "DLK", RunRankingWord, Shares::UserTable},
    {6, Match::Exact, "DL", RunRankingWord, Shares::UserTable},
    {7, Match::Exact, "ULK", RunRankingWord, Shares::UserTable},
    {8, Match::Exact, "PG1", RunUsageGraph15Word, Shares::HistoryGraphs},
    // Changes the current directory.
    {9, Match::Exact, "CDS", RunCdSwapperWord, Shares::Everything},
    {10, Match::Exact, "CDCFG", RunCdSetupWord, Shares::Everything, WordUse::SetUp},
    {11, Match::Exact, "BDAY", RunBirthdayWord, Shares::Nothing},
    {12, Match::Exact, "SEX", RunGenderWord, Shares::Nothing},
    {13, Match::Exact, "NUMS", RunPhonePrefixWord, Shares::Nothing},
    {14, Match::Exact, "PG2", RunUsageGraph7Word, Shares::HistoryGraphs},
    {15, Match::Exact, "UL", RunRankingWord, Shares::UserTable},
    {16, Match::Exact, "PH-", RunUserListWord, Shares::UserTable},
    {17, Match::Exact, "PH+", RunUserListWord, Shares::UserTable},
    {18, Match::Exact, "USER-", RunUserListWord, Shares::UserTable},
    {19, Match::Exact, "USERS", RunUserListWord, Shares::UserTable},
    {20, Match::Exact, "USER+", RunUserListWord, Shares::UserTable},
    {21, Match::Prefix, "MOD", RunDescriptionUpdateWord, Shares::Everything, WordUse::Asks,
     "MOD:{.DIR}"},
    // Writes its record into LASTCALL.FD in place.
    {22, Match::Prefix, "FD", RunLastCallWord, Shares::Everything, WordUse::Unattended,
     "FD:{path}"},
    {23, Match::Prefix, "YD", RunYesterdayActivityWord, Shares::Nothing, WordUse::Unattended,
     "YD:{path}-{output}"},
    // Writes the entries' status bytes in place.
    {24, Match::Prefix, "FO", RunFilesOnlineWord, Shares::Everything, WordUse::Unattended,
     "FO:{conf}"},
    // Writes a record into USERS.DAT and SHORTMSG.DAT in place.
    {25, Match::Prefix, "SM", RunShortMessageWord, Shares::Everything, WordUse::Unattended,
     "SM:{#1},{#2}"},
    {26, Match::Exact, "CG", RunCallsGraphWord, Shares::HistoryGraphs},
    {27, Match::Prefix, "FL", RunFileListWord, Shares::Nothing, WordUse::Unattended, "FL:{cfg}"},
};

/// Each runs alone as the first parameter, before VOSKET.CFG is read.
constexpr FirstWord kFirstWords[] = {
    {"FLCFG", RunFileListSetUpWord, WordUse::SetUp},
    {"H", ShowHelp, WordUse::Help},
    {"CFG", RunConfigEditor, WordUse::SetUp},
};

constexpr bool TestsInOrder() {
  int expected = 1;
  for (const WordTest& test : kWordTests) {
    if (test.Order != expected++) return false;
  }
  return expected == 28;
}
static_assert(TestsInOrder(), "the 27 word tests run in their fixed order");

/// A word that asks at the console runs alone, on the console itself.
constexpr bool AskingWordsRunAlone() {
  for (const WordTest& test : kWordTests) {
    if (test.Use != WordUse::Unattended && test.Touches != Shares::Everything) return false;
  }
  return true;
}
static_assert(AskingWordsRunAlone(), "words that ask run alone");

bool Matches(const WordTest& test, std::string_view word) {
  return test.Kind == Match::Exact ? word == test.Word : word.starts_with(test.Word);
}

/// Carries out one parameter; false when it did not do its work. A word
/// that the run carries out no word for (WordNotCarriedOut) is said on
/// standard error, and the console shows what it showed before.
bool HandleParameter(WordContext& context, std::string_view parameter) {
  const std::string word = UpperCase(parameter);
  WordOutcome outcome = WordOutcome::Done;
  for (const WordTest& test : kWordTests) {
    if (!Matches(test, word)) continue;
    const WordOutcome result = test.Handler(context, word);
    if (result != WordOutcome::Done) outcome = result;
  }
  if (const std::optional<std::string> line = WordNotCarriedOut(parameter)) {
    context.Screen.WriteErrorLine(*line);
    return false;
  }
  return outcome == WordOutcome::Done;
}

/// What a parameter shares: that of the word it names; a parameter that
/// names no word shares nothing, one that matches several words everything.
Shares TouchesOf(std::string_view parameter) {
  const std::string word = UpperCase(parameter);
  std::optional<Shares> touches;
  for (const WordTest& test : kWordTests) {
    if (!Matches(test, word)) continue;
    touches = touches && *touches != test.Touches ? Shares::Everything : test.Touches;
  }
  return touches.value_or(Shares::Nothing);
}

/// A word that reads USERS.DAT itself, with what the run's one pass over the
/// file gathers for it.
struct UserScanWord {
  WordHandler Handler;
  std::unique_ptr<UserScan> (*Scan)();
};

constexpr UserScanWord kUserScanWords[] = {
    {RunBirthdayWord, BirthdayUserScan},
    {RunGenderWord, GenderUserScan},
    {RunPhonePrefixWord, PrefixUserScan},
    {RunLastCallWord, CallerUserScan},
};

/// Has the pass gather what the parameter's words read of USERS.DAT; a
/// parameter that the run carries out no word for reads nothing.
void AddUserScans(UserPass& pass, const std::string& parameter) {
  if (WordNotCarriedOut(parameter)) return;
  const std::string word = UpperCase(parameter);
  for (const WordTest& test : kWordTests) {
    if (!Matches(test, word)) continue;
    for (const UserScanWord& reader : kUserScanWords) {
      if (reader.Handler == test.Handler) pass.Add(reader.Scan());
    }
  }
}

/// True when the parameter names a word that sorts or reads the user table.
bool UsesUserTable(const std::string& parameter) {
  const std::string word = UpperCase(parameter);
  return std::any_of(std::begin(kWordTests), std::end(kWordTests), [&](const WordTest& test) {
    return test.Touches == Shares::UserTable && Matches(test, word);
  });
}

/// Words on threads at most: the threads the run may use, where a word's
/// files can wait for its turn; one where each file is put in place at its
/// commit, so that no word may run ahead.
unsigned WordThreads() { return CommitsMayWait() ? WorkThreads() : 1; }

/// Carries out every parameter by the run's plan, as many side by side as
/// the threads allow.
bool RunWords(WordContext& context, const std::vector<std::string>& words) {
  std::vector<Shares> touches;
  touches.reserve(words.size());
  for (const std::string& parameter : words) touches.push_back(TouchesOf(parameter));
  return RunWordsByPlan(context, words, touches, WordThreads(), HandleParameter);
}

/// True when a CDS of `words` publishes under the name CDCFG.VSK holds now:
/// one that no CDCFG before it sets up anew.
bool PublishesStoredCdBulletinName(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    const std::string upper = UpperCase(word);
    if (upper == "CDCFG") return false;
    if (upper == "CDS") return true;
  }
  return false;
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

bool IsMissingMainConfig(const RunError& error) {
  return error.Code == dos_error::kFileNotFound &&
         error.Place == std::string("opening ") + kMainConfigFile;
}

std::optional<std::string> WordNotCarriedOut(std::string_view parameter) {
  const std::string word = UpperCase(parameter);
  const WordTest* matched = nullptr;
  for (const WordTest& test : kWordTests) {
    if (!Matches(test, word)) continue;
    // A prefix word's handler takes its parameter after the keyword and the
    // character after it, and does nothing of its own without one.
    if (!test.NeedsParameter() || !WordArgument(word, test.Word.size() + 1).empty()) {
      return std::nullopt;
    }
    matched = &test;
  }
  if (matched != nullptr && (word == matched->Word || word == std::string(matched->Word) + ":")) {
    return std::string(matched->Word) +
           " needs its parameter: " + std::string(matched->WithParameter);
  }
  return "Unknown word ignored: " + std::string(parameter);
}

std::span<const WordTest> WordTests() { return kWordTests; }

std::span<const FirstWord> FirstWords() { return kFirstWords; }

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
    for (const FirstWord& word : kFirstWords) {
      if (first != word.Word) continue;
      word.Run(console);
      normalRun = false;
      firstWordRan = true;
    }
  }

  UtilityConfig config;
  if (normalRun) {
    ShowBanner(console);
    config = ReadUtilityConfig(*configFile, console, words);
    if (PublishesStoredCdBulletinName(words)) RefuseUnusableCdBulletinName();
    console.WriteLine("Done!");
    configFile.reset();
    console.WriteLine();
  }

  const MainConfigRecord mainConfig = ReadMainConfig(kMainConfigFile);
  const std::string dataDirectory = mainConfig.DataDirectory();
  const std::string bulletinDirectory = mainConfig.BulletinDirectory();
  const std::string bbsName = mainConfig.BbsName();
  // USERS.DAT stays open for the whole run; the words that update it open it themselves.
  RecordFile users = RecordFile::OpenForReading(dataDirectory + "USERS.DAT", UserRecord::kSize);
  console.SetColour(colour::kGreen);

  // Without VOSKET.CFG no word was carried out, which cron must hear of.
  if (!normalRun) return configPresent || firstWordRan ? kExitDone : kExitWordFailed;

  // Every run stops alike on a USERS.DAT without its first user. One pass
  // over the file loads the table, for a run with a word that uses it, and
  // gathers for the words that read the file themselves.
  RequireFirstUser(users);
  UserPass pass;
  for (const std::string& word : words) AddUserScans(pass, word);
  UserTable table = pass.Load(users, std::any_of(words.begin(), words.end(), UsesUserTable),
                              config.ExcludedSecurityLevel);
  // The user lists' sorts wait for the texts' ranks, made beside the rankings.
  if (WordThreads() > 1 && std::any_of(words.begin(), words.end(), [](const std::string& word) {
        return IsUserListWord(UpperCase(word));
      })) {
    table.RankTextsAhead();
  }
  TopFifteenTable top;
  WordContext context{
      console, config, dataDirectory, bulletinDirectory, bbsName, users.RecordCount(), table, top};
  context.Pass = &pass;
  const bool allDone = RunWords(context, words);
  return allDone ? kExitDone : kExitWordFailed;
}

}  // namespace vosket
