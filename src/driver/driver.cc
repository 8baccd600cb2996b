#include "driver/driver.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bbsdata/main_config_record.h"
#include "bbsdata/user_record.h"
#include "bbsdata/utility_config.h"
#include "cdswap/cdswap.h"
#include "driver/config_editor.h"
#include "driver/help_screen.h"
#include "driver/program_name.h"
#include "driver/recorded_console.h"
#include "driver/utility_config_reader.h"
#include "driver/word_table.h"
#include "filebase/filebase.h"
#include "graphs/graphs.h"
#include "mailer/mailer.h"
#include "platform/commit_batch.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/parallel_work.h"
#include "platform/run_error.h"
#include "platform/text_reader.h"
#include "platform/threads.h"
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
    // Each list takes its name through TEMP.DIR as it is put in place.
    {24, Match::Prefix, "FO", RunFilesOnlineWord, Shares::FileBase, WordUse::Unattended,
     "FO:{conf}"},
    // Writes a record into USERS.DAT and SHORTMSG.DAT in place.
    {25, Match::Prefix, "SM", RunShortMessageWord, Shares::Everything, WordUse::Unattended,
     "SM:{#1},{#2}"},
    {26, Match::Exact, "CG", RunCallsGraphWord, Shares::HistoryGraphs},
    {27, Match::Prefix, "FL", RunFileListWord, Shares::FileBase, WordUse::Unattended, "FL:{cfg}"},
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

/// Words on threads at most: the threads the run may use, where a word's
/// files can wait for its turn; one where each file is put in place at its
/// commit, so that no word may run ahead.
unsigned WordThreads() { return CommitBatch::RenamesCanWait() ? WorkThreads() : 1; }

/// Ends a word whose thread waits for room while the run stops.
struct RunStopped {};

/// Calls its function as it goes.
struct WhenLeaving {
  explicit WhenLeaving(std::function<void()> leave) : Leave(std::move(leave)) {}
  WhenLeaving(const WhenLeaving&) = delete;
  WhenLeaving& operator=(const WhenLeaving&) = delete;
  ~WhenLeaving() { Leave(); }
  std::function<void()> Leave;
};

/// One parameter run on a thread of its own, with its own console and a
/// batch whose renames wait for the run to put them in place.
struct WordOnThread {
  explicit WordOnThread(bool showsOnTerminal) : Screen(showsOnTerminal) {}
  WordOnThread(const WordOnThread&) = delete;
  WordOnThread& operator=(const WordOnThread&) = delete;
  /// A word that the run no longer waits for is waited for here, before its
  /// files are discarded with its batch.
  ~WordOnThread() { Own.reset(); }

  RecordedConsole Screen;
  CommitBatch Batch{CommitBatch::Renames::Wait};
  bool Done = false;
  std::exception_ptr Error;
  /// The word's own thread; none once it has been waited for.
  std::optional<Thread> Own;
};

/// Shows the word's text up to where its file that failed would have been
/// put in place, had the word run on the console itself.
void ShowUpToFailure(const WordOnThread& run, Console& console) {
  const std::optional<std::size_t> mark = run.Batch.FailedTextMark();
  if (mark) {
    run.Screen.Replay(console, *mark);
  } else {
    run.Screen.Replay(console);
  }
}

/// Carries out every parameter, in order as seen from outside: each word's
/// console text is shown and its files put in place strictly in the order of
/// the words. A word starts when the word before it in its chain (what it
/// Shares) has been put in place or has handed the chain on (a word of the
/// user-table chain does so once it has sorted the table and taken its own
/// copy of what it reads; any word as it ends, when every file it wrote is
/// read by its name as its new content before it is in place), and no word
/// alone stands before it unput;
/// a word alone runs here, on the console itself, when everything before it
/// has been put in place. A word whose thread the system cannot start is
/// carried out here too, when its turn comes, as on one thread. A runtime
/// error ends the run after the word's text and earlier commits; the words
/// after it are waited for and discarded.
bool RunWords(WordContext& context, const std::vector<std::string>& words) {
  bool allDone = true;
  const unsigned threads = WordThreads();
  if (threads <= 1) {
    for (const std::string& parameter : words) {
      // The files a word replaces are put in place together when it ends,
      // before the next word can read them.
      CommitBatch batch;
      if (!HandleParameter(context, parameter)) allDone = false;
      batch.Finish();
    }
    return allDone;
  }
  const std::size_t count = words.size();
  std::vector<Shares> touches;
  touches.reserve(count);
  for (const std::string& parameter : words) touches.push_back(TouchesOf(parameter));
  const bool showsOnTerminal = context.Screen.ShowsOnTerminal();
  std::mutex lock;
  std::condition_variable ended;
  std::vector<bool> hasEnded(count, false);  // guarded by lock
  std::vector<bool> handedOn(count, false);  // guarded by lock
  // The word's thread waits for the run to put its files in place.
  std::vector<bool> wantsRoom(count, false);  // guarded by lock
  unsigned running = 0;          // words on threads that have not ended; guarded by lock
  std::size_t firstUnshown = 0;  // words before it are shown and put in place; guarded by lock
  bool stopping = false;         // no word starts any more; guarded by lock
  // The directories of the files the words put in place, each flushed once
  // at the end of the run: a file is whole, old or new, whenever the run
  // stops, and its directory on the disk by the time the run ends.
  CommitBatch directories{CommitBatch::Renames::Wait};
  std::vector<std::unique_ptr<WordOnThread>> runs(count);
  // No thread could be started for the word: it runs here in its turn.
  std::vector<bool> refused(count, false);  // guarded by lock

  auto mayStart = [&](std::size_t word) {
    if (runs[word] || refused[word] || touches[word] == Shares::Everything) return false;
    for (std::size_t before = firstUnshown; before < word; ++before) {
      if (touches[before] == Shares::Everything) return false;
      if (touches[word] != Shares::Nothing && touches[before] == touches[word] &&
          !handedOn[before]) {
        return false;
      }
    }
    return true;
  };
  // Starts every word that may start now; called with the lock held, by the
  // main thread and by a word's thread as it hands on or ends.
  std::function<void()> startReady;
  auto start = [&](std::size_t word) {
    std::unique_ptr<WordOnThread> made;
    try {
      made = std::make_unique<WordOnThread>(showsOnTerminal);
    } catch (const std::bad_alloc&) {
      // As a thread that cannot start.
    }
    WordOnThread* run = made.get();
    // SIGINT, SIGTERM and SIGHUP are taken on the main thread alone, which
    // holds them back while it gives a temporary file its name: handled on
    // a word's thread meanwhile, one would leave that name behind. The
    // thread starts with them held back (StartThread) and keeps them so.
    const auto body = [&, run, word] {
      WordContext own{run->Screen,           context.Config,
                      context.DataDirectory, context.BulletinDirectory,
                      context.BbsName,       context.UserRecordCount,
                      context.Table,         context.Top};
      own.HandOn = [&, word] {
        const std::lock_guard<std::mutex> guard(lock);
        handedOn[word] = true;
        startReady();
      };
      // A word that commits many files, or takes a fixed temporary name,
      // has the run put what it holds in place once the run has come to it.
      run->Batch.SetTextMark([run] { return run->Screen.Mark(); });
      run->Batch.SetMakeRoom([&, word] {
        std::unique_lock<std::mutex> guard(lock);
        wantsRoom[word] = true;
        ended.notify_all();
        ended.wait(guard, [&] { return !wantsRoom[word] || stopping; });
        if (wantsRoom[word]) throw RunStopped{};
      });
      try {
        const CommitBatch::Use use(run->Batch);
        run->Done = HandleParameter(own, words[word]);
      } catch (...) {
        run->Error = std::current_exception();
      }
      // The next word of the chain may read what this one wrote before it
      // is in place (FL the lists of FO), when each file can be read so.
      if (run->Batch.WaitingFilesReadable()) own.HandOn();
      // The word's files go to the disk here, while the run puts the words
      // before it in place.
      run->Batch.FlushWaiting();
      const std::lock_guard<std::mutex> guard(lock);
      hasEnded[word] = true;
      --running;
      startReady();
      ended.notify_all();
    };
    std::optional<Thread> thread;
    if (run != nullptr) thread = StartThread(body);
    if (!thread) {
      refused[word] = true;
      ended.notify_all();
      return;
    }
    run->Own = std::move(thread);
    runs[word] = std::move(made);
    ++running;
  };
  startReady = [&] {
    for (std::size_t word = firstUnshown; word < count && running < threads && !stopping; ++word) {
      if (mayStart(word)) start(word);
    }
  };
  // When the run stops on an error, the words still running are waited for
  // here, while everything they use still stands; their files are discarded
  // as `runs` goes.
  const WhenLeaving waitForWords{[&] {
    {
      const std::lock_guard<std::mutex> guard(lock);
      stopping = true;
      ended.notify_all();
    }
    for (const std::unique_ptr<WordOnThread>& run : runs) {
      if (run) run->Own.reset();
    }
    try {
      directories.Finish();
    } catch (...) {
      // Only directories are flushed, which reports nothing.
    }
  }};

  for (std::size_t shown = 0; shown < count; ++shown) {
    {
      const std::lock_guard<std::mutex> guard(lock);
      firstUnshown = shown;
    }
    WordOnThread* current = nullptr;
    bool here = touches[shown] == Shares::Everything;
    while (!here) {
      {
        std::unique_lock<std::mutex> guard(lock);
        startReady();
        ended.wait(guard, [&] { return hasEnded[shown] || wantsRoom[shown] || refused[shown]; });
        here = refused[shown];
        current = runs[shown].get();
        if (here || hasEnded[shown]) break;
      }
      // The word waits while its files are put in place here, as its own
      // commit would have put them.
      try {
        current->Batch.PutFilesInPlace();
      } catch (...) {
        {
          const std::lock_guard<std::mutex> guard(lock);
          stopping = true;
          ended.notify_all();
        }
        current->Own.reset();
        ShowUpToFailure(*current, context.Screen);
        throw;
      }
      const std::lock_guard<std::mutex> guard(lock);
      wantsRoom[shown] = false;
      ended.notify_all();
    }
    if (here) {
      CommitBatch batch;
      if (!HandleParameter(context, words[shown])) allDone = false;
      batch.FinishInto(directories);
      continue;
    }
    WordOnThread& run = *current;
    run.Own.reset();
    // The word's files are put in place, then its text shown: up to where
    // the file that failed would have been put in place by the word itself.
    try {
      run.Batch.FinishInto(directories);
    } catch (...) {
      // A file put in place by the word before its own error would have
      // failed first; one it left waiting would have gone with its error.
      if (!run.Error || run.Batch.FailedTextMark()) {
        ShowUpToFailure(run, context.Screen);
        throw;
      }
    }
    run.Screen.Replay(context.Screen);
    if (run.Error) std::rethrow_exception(run.Error);
    if (!run.Done) allDone = false;
    {
      // No word's thread looks at this word any more.
      const std::lock_guard<std::mutex> guard(lock);
      firstUnshown = shown + 1;
    }
    runs[shown].reset();
  }
  return allDone;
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
  // The user lists' sorts wait for the texts' ranks, made beside the rankings.
  if (WordThreads() > 1 && std::any_of(words.begin(), words.end(), [](const std::string& word) {
        return IsUserListWord(UpperCase(word));
      })) {
    table.RankTextsAhead();
  }
  TopFifteenTable top;
  WordContext context{
      console, config, dataDirectory, bulletinDirectory, bbsName, users.RecordCount(), table, top};
  const bool allDone = RunWords(context, words);
  return allDone ? kExitDone : kExitWordFailed;
}

}  // namespace vosket
