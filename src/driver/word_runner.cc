#include "driver/word_runner.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "driver/recorded_console.h"
#include "driver/run_plan.h"
#include "driver/word_commits.h"
#include "platform/console/console.h"
#include "platform/files/commit_taker.h"
#include "platform/files/files.h"
#include "platform/process/annotated_mutex.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "platform/process/threads.h"
#include "words/word_context.h"

namespace vosket {

namespace {

/// One parameter run on a thread of its own, with its own console and a
/// batch whose renames wait for the run to put them in place.
struct WordOnThread {
  WordOnThread(bool showsOnTerminal, std::function<bool()> askForRoom)
      : Screen(showsOnTerminal), Commits(Screen, std::move(askForRoom)) {}
  WordOnThread(const WordOnThread&) = delete;
  WordOnThread& operator=(const WordOnThread&) = delete;
  /// A word that the run no longer waits for is waited for here, before its
  /// files are discarded with its batch.
  ~WordOnThread() { Own.reset(); }

  RecordedConsole Screen;
  WaitingCommits Commits;
  // Written by the word's thread, read by the run once it has joined it.
  bool Done = false;
  std::exception_ptr Error;
  /// The users' order the word of the user-table chain was handed, for the
  /// word carried out again.
  std::optional<UserOrder> Handed;
  /// The word's own thread; none once it has been waited for.
  std::optional<Thread> Own;
};

/// Shows the word's text up to where its file that failed would have been
/// put in place, had the word run on the console itself.
void ShowUpToFailure(const WordOnThread& run, Console& console) {
  const std::optional<std::size_t> mark = run.Commits.FailedTextMark();
  if (mark) {
    run.Screen.Replay(console, *mark);
  } else {
    run.Screen.Replay(console);
  }
}

class WordRunner {
 public:
  WordRunner(WordContext& context, const std::vector<std::string>& words,
             const std::vector<Shares>& shares, unsigned threads, const ParameterCall& call)
      : context_(context),
        words_(words),
        call_(call),
        showsOnTerminal_(context.Screen.ShowsOnTerminal()),
        plan_(shares, threads),
        runs_(words.size()),
        asksRoom_(words.size(), false),
        letGo_(words.size(), false) {}
  WordRunner(const WordRunner&) = delete;
  WordRunner& operator=(const WordRunner&) = delete;
  /// When the run stops on an error, the words still running are waited
  /// for here, while everything they use still stands; their files are
  /// discarded with them.
  ~WordRunner() {
    std::vector<std::unique_ptr<WordOnThread>> left;
    {
      const MutexLock hold(lock_);
      plan_.Stop();
      left.swap(runs_);
      runs_.resize(left.size());
    }
    roomMade_.notify_all();
    for (const std::unique_ptr<WordOnThread>& run : left) {
      if (run) run->Own.reset();
    }
    left.clear();
    AtomicOutputFile::SyncDirectories(directories_);
  }

  /// Start what may start, wait for the word whose turn it is, put its files
  /// in place and show its text; until every word is shown.
  bool Run() {
    bool allDone = true;
    for (;;) {
      std::size_t turn = 0;
      bool here = false;
      bool again = false;
      WordOnThread* run = nullptr;
      bool ended = false;
      {
        MutexLock hold(lock_);
        StartReady();
        turn = plan_.Turn();
        if (turn == words_.size()) break;
        while (!(here = plan_.TurnRunsHere()) && !TurnCalls(turn)) hold.Wait(turnCalls_);
        run = runs_[turn].get();
        ended = plan_.HasEnded(turn);
        again = plan_.CarriedOutAgain(turn);
      }
      if (here) {
        if (!RunHere(turn, again)) allDone = false;
      } else if (!ended) {
        MakeRoomFor(turn, *run);
      } else if (!PutInPlaceAndShow(turn, *run, allDone)) {
        CarryOutAgain();
      }
    }
    return allDone;
  }

 private:
  /// True when the word whose turn it is has ended or asks for room.
  [[nodiscard]] bool TurnCalls(std::size_t turn) const REQUIRES(lock_) {
    return plan_.HasEnded(turn) || asksRoom_[turn];
  }

  /// Starts every word that may start now.
  void StartReady() REQUIRES(lock_) {
    for (const std::size_t word : plan_.WordsToStart()) {
      if (!Start(word)) {
        plan_.CouldNotStart(word);
        // The run may have to carry out the word whose turn it is itself.
        turnCalls_.notify_all();
        return;
      }
    }
  }

  bool Start(std::size_t word) REQUIRES(lock_) {
    std::unique_ptr<WordOnThread> run;
    try {
      run = std::make_unique<WordOnThread>(showsOnTerminal_,
                                           [this, word] { return AskForRoom(word); });
      // The word before it in the chain has sorted the table and handed it on.
      if (plan_.Touches(word) == Shares::UserTable) run->Handed = context_.Table.Order();
    } catch (const std::bad_alloc&) {
      // As a thread that cannot start: the word runs here in its turn.
      return false;
    }
    WordOnThread* const own = run.get();
    own->Own = StartThread([this, own, word] { RunOnThread(word, *own); });
    if (!own->Own) return false;
    runs_[word] = std::move(run);
    plan_.Start(word);
    return true;
  }

  /// The body of a word's thread.
  void RunOnThread(std::size_t word, WordOnThread& run) EXCLUDES(lock_) {
    WordContext own{run.Screen,
                    context_.Config,
                    context_.DataDirectory,
                    context_.BulletinDirectory,
                    context_.BbsName,
                    context_.UserRecordCount,
                    context_.Table,
                    context_.Top};
    own.Pass = context_.Pass;
    own.HandOn = [this, word] {
      const MutexLock hold(lock_);
      plan_.HandOn(word);
      StartReady();
    };
    try {
      const CommitTaker::Use use(run.Commits);
      run.Done = call_(own, words_[word]);
    } catch (...) {
      run.Error = std::current_exception();
    }
    // The word's files go to the disk here, while the run puts the words
    // before it in place.
    run.Commits.FlushNow();
    const MutexLock hold(lock_);
    plan_.End(word);
    StartReady();
    turnCalls_.notify_all();
  }

  /// On the word's thread: waits until the run has put its files in place;
  /// false when the run lets the word go instead.
  bool AskForRoom(std::size_t word) EXCLUDES(lock_) {
    MutexLock hold(lock_);
    asksRoom_[word] = true;
    plan_.AskForRoom(word);
    turnCalls_.notify_all();
    while (asksRoom_[word] && !letGo_[word] && !plan_.Stopping()) hold.Wait(roomMade_);
    return !asksRoom_[word];
  }

  /// Puts in place the files that the word whose turn it is holds while it
  /// runs, as its own commits would have put them.
  void MakeRoomFor(std::size_t turn, WordOnThread& run) EXCLUDES(lock_) {
    try {
      run.Commits.PutInPlace();
    } catch (...) {
      {
        const MutexLock hold(lock_);
        plan_.Stop();
      }
      roomMade_.notify_all();
      run.Own.reset();
      ShowUpToFailure(run, context_.Screen);
      throw;
    }
    run.Commits.HandDirectoriesTo(directories_);
    {
      const MutexLock hold(lock_);
      asksRoom_[turn] = false;
      plan_.RoomMade(turn);
    }
    roomMade_.notify_all();
  }

  /// Carries out the word whose turn it is here, on the console itself,
  /// once the files the words before it replaced are closed; a word carried
  /// out again after a limit does its work on this one thread too, as one
  /// word after another would.
  bool RunHere(std::size_t turn, bool again) EXCLUDES(lock_) {
    WaitForWorkBeside();
    const unsigned workThreads = again ? SetWorkThreads(1) : 0;
    std::optional<KeptCommits> commits;
    if (CommitsMayWait() && KeptCommits::Gathering()) commits.emplace();
    bool done = false;
    try {
      std::optional<CommitTaker::Use> use;
      if (commits) use.emplace(*commits);
      done = call_(context_, words_[turn]);
    } catch (...) {
      if (again) SetWorkThreads(workThreads);
      throw;
    }
    if (again) SetWorkThreads(workThreads);
    if (commits) commits->Finish(directories_);
    const MutexLock hold(lock_);
    plan_.Show();
    return done;
  }

  /// The word's files are put in place, then its text shown: up to where
  /// the file that failed would have been put in place by the word itself.
  /// False, with nothing shown or put in place, when the word met a limit of
  /// the host and is to be carried out again.
  bool PutInPlaceAndShow(std::size_t turn, WordOnThread& run, bool& allDone) EXCLUDES(lock_) {
    run.Own.reset();
    if (run.Error && !run.Commits.PutSome() && IsHostLimit(run.Error)) return false;
    try {
      run.Commits.PutInPlace();
      run.Commits.HandDirectoriesTo(directories_);
    } catch (...) {
      run.Commits.HandDirectoriesTo(directories_);
      // A file put in place by the word before its own error would have
      // failed first; one it left waiting would have gone with its error.
      if (!run.Error || run.Commits.FailedTextMark()) {
        ShowUpToFailure(run, context_.Screen);
        throw;
      }
    }
    run.Screen.Replay(context_.Screen);
    if (run.Error) std::rethrow_exception(run.Error);
    if (!run.Done) allDone = false;
    std::unique_ptr<WordOnThread> shown;
    {
      const MutexLock hold(lock_);
      plan_.Show();
      shown = std::move(runs_[turn]);
    }
    return true;
  }

  /// The words after the one whose turn it is let go of what they hold; it
  /// is then carried out again, alone, from the same inputs.
  void CarryOutAgain() EXCLUDES(lock_) {
    std::vector<std::unique_ptr<WordOnThread>> letGo;
    std::optional<UserOrder> handed;
    {
      const MutexLock hold(lock_);
      handed = std::move(runs_[plan_.Turn()]->Handed);
      for (const std::size_t word : plan_.MetLimit()) {
        letGo_[word] = true;
      }
      for (std::size_t word = plan_.Turn(); word < runs_.size(); ++word) {
        if (runs_[word]) letGo.push_back(std::move(runs_[word]));
      }
    }
    roomMade_.notify_all();
    // Each is joined, and its files discarded, as it goes; the files the
    // run replaced and still closes beside it free their blocks.
    letGo.clear();
    WaitForWorkBeside();
    // The words after it have sorted the table since; it gets it back as it was handed it.
    if (handed) context_.Table.RestoreOrder(*handed);
    const MutexLock hold(lock_);
    for (std::size_t word = plan_.Turn() + 1; word < letGo_.size(); ++word) {
      if (!letGo_[word]) continue;
      plan_.LetGo(word);
      letGo_[word] = false;
      asksRoom_[word] = false;
    }
  }

  WordContext& context_;
  const std::vector<std::string>& words_;
  const ParameterCall& call_;
  const bool showsOnTerminal_;
  Mutex lock_;
  RunPlan plan_ GUARDED_BY(lock_);
  std::vector<std::unique_ptr<WordOnThread>> runs_ GUARDED_BY(lock_);
  std::vector<bool> asksRoom_ GUARDED_BY(lock_);
  std::vector<bool> letGo_ GUARDED_BY(lock_);
  /// The word whose turn it is has ended or asks for room.
  std::condition_variable turnCalls_;
  /// A word that asked for room has it, or is let go.
  std::condition_variable roomMade_;
  /// The directories of the files the words put in place, each flushed once
  /// at the end of the run: a file is whole, old or new, whenever the run
  /// stops, and its directory on the disk by the time the run ends. The
  /// run's own thread alone touches it.
  std::vector<std::string> directories_;
};

}  // namespace

bool RunWordsByPlan(WordContext& context, const std::vector<std::string>& words,
                    const std::vector<Shares>& shares, unsigned threads,
                    const ParameterCall& call) {
  WordRunner runner(context, words, shares, threads, call);
  return runner.Run();
}

}  // namespace vosket
