#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace vosket {

/// The files that one word replaces, put in place together. While a batch
/// is open, AtomicOutputFile::Commit of a file that has no name yet only
/// hands the file to the batch; Finish then flushes every waiting file to
/// the disk side by side (each result checked), renames them over their
/// names in the order they were committed, and flushes each directory once.
/// A file with a name of its own already (no unnamed files here) first has
/// the files before it put in place, then its own, so names still change in
/// the order of the commits. A file fails as its own commit would have:
/// the files before it keep their new content, it and the ones after it are
/// discarded and their previous files stay. Only one batch is open at a
/// time on each thread.
///
/// A batch whose renames wait (a word run on a thread of its own) is not
/// open until a CommitBatch::Use opens it on the thread that runs the word;
/// it keeps every file it is handed, also one with a name of its own, and
/// puts nothing in place before Finish, which another thread may call once
/// the word has ended. Destroyed without Finish, it discards its files and
/// their previous files stay. When it holds as many files as a batch keeps
/// open, it asks the run to make room (see SetMakeRoom) and waits until the
/// files it holds are in place.
class CommitBatch {
 public:
  /// For a batch whose renames wait.
  enum class Renames { Wait };

  CommitBatch();
  explicit CommitBatch(Renames /*wait*/);
  CommitBatch(const CommitBatch&) = delete;
  CommitBatch& operator=(const CommitBatch&) = delete;
  /// Puts in place what is still waiting when the word stopped on an error,
  /// as the word's earlier commits would have; a failure then is not reported
  /// over the word's own error.
  ~CommitBatch();

  /// Opens a batch whose renames wait on this thread while it lives.
  class Use {
   public:
    explicit Use(CommitBatch& batch);
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use();

   private:
    CommitBatch* outer_;
  };

  /// The batch open now on this thread, none outside one or while batches
  /// are turned off.
  static CommitBatch* Current();
  /// True for a batch whose renames wait for Finish.
  [[nodiscard]] bool RenamesWait() const { return waits_; }
  /// Batches on (the default) or off: off, every file is put in place at its
  /// own commit, as the comparison of the two in the tests needs.
  static void SetBatching(bool on);
  /// False where each file is put in place at its own commit and nothing
  /// waits in a batch (Windows): no word may run ahead of the word whose
  /// turn it is there.
  static bool RenamesCanWait();

  /// Puts every waiting file in place, flushes the directories; RunError
  /// of the first file that failed.
  void Finish();

  /// As Finish, but the directories are left to `later`, whose Finish
  /// flushes each of them once for the batches of many words.
  void FinishInto(CommitBatch& later);
  /// Puts every waiting file in place, leaving the directories for Finish.
  void PutFilesInPlace();
  /// Flushes the waiting files to the disk now, side by side, and keeps each
  /// result for PutFilesInPlace, which fails a file whose flush failed as it
  /// would have failed it itself: the thread that ran a word flushes its
  /// files while the run puts the words before it in place.
  void FlushWaiting() noexcept;
  /// Takes a file from AtomicOutputFile::Commit, to be put in place later.
  void Defer(AtomicOutputFile file);
  /// Has every waiting file put in place now: at once in a batch whose
  /// renames do not wait; in one that waits, through the function given to
  /// SetMakeRoom, which returns once the run has called PutFilesInPlace on
  /// another thread (or throws when the run stops), and not at all without one.
  void MakeRoom();
  /// The run's way to put this waiting batch's files in place while the
  /// word still runs: called on the word's thread, it returns when they are.
  void SetMakeRoom(std::function<void()> makeRoom) { makeRoom_ = std::move(makeRoom); }
  /// For a batch whose renames wait: `mark` tells how far the word's console
  /// text has come. The batch asks it wherever a batch on the word's own
  /// thread would have put its files in place (each group of as many files
  /// as a batch keeps open, and each file with a name of its own), so that a
  /// file that fails when put in place is reported with the text up to there.
  void SetTextMark(std::function<std::size_t()> mark) { textMark_ = std::move(mark); }
  /// After PutFilesInPlace or Finish failed: the text mark where the failing
  /// file's group ended; none when its group had not ended (the word's text
  /// stands whole then) or no mark was set.
  [[nodiscard]] std::optional<std::size_t> FailedTextMark() const { return failedMark_; }
  /// True when every file waiting here is read by its name as its new
  /// content already (it replaces a file and has no name yet), so that a
  /// word after this one may read them before they are put in place.
  [[nodiscard]] bool WaitingFilesReadable() const { return !unreadable_; }
  /// A directory whose renames are flushed at the end of the batch.
  void SyncDirectoryLater(const std::string& hostDirectory);

 private:
  void SyncDirectories() noexcept;
  /// Puts the files in place, then `directoriesDone`, also when that failed.
  void FinishThen(const std::function<void()>& directoriesDone);
  /// Keeps the text mark of the group of file `number` (counted from 1 over
  /// all the batch has committed) when it failed as it was put in place.
  void NoteFailedFile(std::size_t number);

  CommitBatch* outer_ = nullptr;
  bool waits_ = false;
  bool finished_ = false;
  std::vector<AtomicOutputFile> waiting_;
  /// The flush results of waiting_[0, flushErrors_.size()); a flush that the
  /// fault seam failed ends them, and nothing after it is flushed.
  std::vector<int> flushErrors_;
  bool flushStopped_ = false;
  std::vector<std::string> directories_;
  std::function<void()> makeRoom_;
  std::function<std::size_t()> textMark_;
  /// Where each group of a waiting batch ended: the number of files
  /// committed up to its end, and the text mark there.
  std::vector<std::pair<std::size_t, std::size_t>> groupEnds_;
  std::size_t sinceGroupEnd_ = 0;
  std::size_t putBefore_ = 0;
  std::optional<std::size_t> failedMark_;
  bool unreadable_ = false;
};

}  // namespace vosket
