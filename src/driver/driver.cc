#include "driver/driver.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bbsdata/main_config_record.h"
#include "bbsdata/user_record.h"
#include "bbsdata/utility_config.h"
#include "cdswap/cdswap.h"
#include "driver/config_editor.h"
#include "driver/help_screen.h"
#include "driver/program_name.h"
#include "driver/utility_config_reader.h"
#include "driver/word_table.h"
#include "filebase/filebase.h"
#include "graphs/graphs.h"
#include "mailer/mailer.h"
#include "platform/commit_batch.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/text_reader.h"
#include "platform/upper_case.h"
#include "ranked/ranked.h"
#include "shortmsg/shortmsg.h"
#include "userlists/userlists.h"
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
    {1, Match::Exact, "H", HandleHelp, WordUse::Help},
    {2, Match::Exact, "CFG", HandleConfigEditor, WordUse::SetUp},
    {3, Match::Exact, "M", RunRankingWord},
    {4, Match::Exact, "C", RunRankingWord},
    {5, Match::Exact, "DLK", RunRankingWord},
    {6, Match::Exact, "DL", RunRankingWord},
    {7, Match::Exact, "ULK", RunRankingWord},
    {8, Match::Exact, "PG1", RunUsageGraph15Word},
    {9, Match::Exact, "CDS", RunCdSwapperWord},
    {10, Match::Exact, "CDCFG", RunCdSetupWord, WordUse::SetUp},
    {11, Match::Exact, "BDAY", RunBirthdayWord},
    {12, Match::Exact, "SEX", RunGenderWord},
    {13, Match::Exact, "NUMS", RunPhonePrefixWord},
    {14, Match::Exact, "PG2", RunUsageGraph7Word},
    {15, Match::Exact, "UL", RunRankingWord},
    {16, Match::Exact, "PH-", RunUserListWord},
    {17, Match::Exact, "PH+", RunUserListWord},
    {18, Match::Exact, "USER-", RunUserListWord},
    {19, Match::Exact, "USERS", RunUserListWord},
    {20, Match::Exact, "USER+", RunUserListWord},
    {21, Match::Prefix, "MOD", RunDescriptionUpdateWord, WordUse::Asks, "MOD:{.DIR}"},
    {22, Match::Prefix, "FD", RunLastCallWord, WordUse::Unattended, "FD:{path}"},
    {23, Match::Prefix, "YD", RunYesterdayActivityWord, WordUse::Unattended, "YD:{path}-{output}"},
    {24, Match::Prefix, "FO", RunFilesOnlineWord, WordUse::Unattended, "FO:{conf}"},
    {25, Match::Prefix, "SM", RunShortMessageWord, WordUse::Unattended, "SM:{#1},{#2}"},
    {26, Match::Exact, "CG", RunCallsGraphWord},
    {27, Match::Prefix, "FL", RunFileListWord, WordUse::Unattended, "FL:{cfg}"},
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

bool IsMissingMainConfig(const RunError& error) {
  return error.Code == dos_error::kFileNotFound &&
         error.Place == std::string("opening ") + kMainConfigFile;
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
    config = ReadUtilityConfig(*configFile, console);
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
