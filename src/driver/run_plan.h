#pragma once

#include <cstddef>
#include <vector>

#include "driver/word_table.h"

namespace vosket {

/// Which words of a run may start, and where, given what each shares and
/// what has happened so far. It holds no thread and no lock: the runner tells
/// it what happened and asks it what may start next.
///
/// The words are put in place and shown strictly in their order; the word
/// whose turn it is comes next. A word may start on a thread of its own when
/// no word before it that is not yet shown runs alone, and the word before it
/// in its chain (what it Shares) has handed the chain on or been shown. A word
/// runs alone, on the run's own thread with no other word running, when it
/// shares everything, when its thread could not start, or when it met a limit
/// of the host and is carried out again.
class RunPlan {
 public:
  /// `threadLimit` is how many threads the run may use; with one, every word
  /// runs on the run's own thread, one after another.
  RunPlan(const std::vector<Shares>& shares, unsigned threadLimit);

  [[nodiscard]] std::size_t Size() const { return words_.size(); }
  /// The word whose turn it is: every word before it is in place and shown.
  /// Size() once all are.
  [[nodiscard]] std::size_t Turn() const { return turn_; }
  /// True when the run carries out the word whose turn it is itself, now.
  [[nodiscard]] bool TurnRunsHere() const;
  /// The words that may start now on threads of their own, in their order,
  /// no more than the threads left allow.
  [[nodiscard]] std::vector<std::size_t> WordsToStart() const;
  /// Words started on threads that have not ended.
  [[nodiscard]] unsigned Running() const { return running_; }
  /// How many words may run on threads at once; 0 when all run here.
  [[nodiscard]] unsigned WordThreads() const { return wordThreads_; }
  [[nodiscard]] bool HasStarted(std::size_t word) const;
  [[nodiscard]] bool HasEnded(std::size_t word) const;
  [[nodiscard]] Shares Touches(std::size_t word) const { return words_[word].Touches; }
  /// True for a word carried out again after it met a limit.
  [[nodiscard]] bool CarriedOutAgain(std::size_t word) const { return words_[word].Again; }

  /// The word runs on a thread of its own from now on.
  void Start(std::size_t word);
  /// The word's thread could not start: the run goes on with the threads it
  /// has, and the word runs alone when its turn comes.
  void CouldNotStart(std::size_t word);
  /// The word's chain may go on while the word itself still runs.
  void HandOn(std::size_t word);
  /// The word waits for the run to put the files it holds in place, which
  /// the run does at its turn.
  void AskForRoom(std::size_t word);
  /// The files it held are in place, or it is let go.
  void RoomMade(std::size_t word);
  /// The word's thread has ended.
  void End(std::size_t word);
  /// The word whose turn it is met a full disk, too many open files or too
  /// little memory, with none of its files in place: it is to be carried out
  /// again, alone. The words started after it, returned, are to be let go
  /// first (LetGo each once its thread has ended).
  std::vector<std::size_t> MetLimit();
  /// A word stopped and its files discarded: as if it had never started.
  void LetGo(std::size_t word);
  /// The word whose turn it is has been put in place and shown.
  void Show();
  /// No word starts any more: the run stops on an error.
  void Stop() { stopping_ = true; }
  [[nodiscard]] bool Stopping() const { return stopping_; }

 private:
  enum class State { Waiting, Running, Ended };
  struct Word {
    Shares Touches = Shares::Nothing;
    State Now = State::Waiting;
    bool HandedOn = false;
    bool Alone = false;
    /// Met a limit: carried out again once no word after it holds anything.
    bool Again = false;
    bool AsksRoom = false;
  };

  [[nodiscard]] bool RunsAlone(const Word& word) const;
  [[nodiscard]] bool MayStart(std::size_t word) const;

  std::vector<Word> words_;
  std::size_t turn_ = 0;
  unsigned wordThreads_ = 0;
  unsigned running_ = 0;
  /// Of them, those waiting for their turn to put their files in place.
  unsigned askingRoom_ = 0;
  bool stopping_ = false;
};

}  // namespace vosket
