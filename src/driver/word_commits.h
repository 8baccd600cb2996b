#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/commit_taker.h"
#include "platform/files/files.h"

namespace vosket {

class RecordedConsole;

/// The files one word commits, put in place in the order of its commits. A
/// group of them is flushed side by side, then each renamed in turn; a file
/// that fails fails as its own commit would have: the files before it keep
/// their new content, it and the ones after it are discarded and their
/// previous files stay.
class WordFiles {
 public:
  /// Puts every file held in place; RunError of the first that failed.
  void PutInPlace();
  /// Hands the directories of the files put in place on, to be flushed once.
  void HandDirectoriesTo(std::vector<std::string>& directories);

 protected:
  std::vector<AtomicOutputFile> held_;
  std::vector<std::string> directories_;
  /// Files put in place, or discarded at a failure, before those held.
  std::size_t putBefore_ = 0;
  /// The fault seam failed a flush: nothing after that file is flushed.
  bool flushStopped_ = false;
  /// The number (from 1, over all the word committed) of the file that failed.
  std::optional<std::size_t> failed_;
};

/// The commits of a word carried out on the run's own thread: its files go in
/// place in groups of as many as a word keeps open, and the rest when it ends;
/// a file with a name of its own already goes at once, after those before it.
class KeptCommits final : public CommitTaker, public WordFiles {
 public:
  KeptCommits() = default;
  /// Puts in place what still waits when the word stopped on an error, as
  /// its earlier commits would have; a failure then is not reported over the
  /// word's own error.
  ~KeptCommits() override;

  void Take(AtomicOutputFile file) override;
  void PutTakenInPlace() override;
  /// The word has ended: its files go in place.
  void Finish(std::vector<std::string>& directories);

  /// Off, a word run on the run's own thread puts each file in place at its
  /// commit, as the tests that compare the two need; on by default.
  static void SetGathering(bool on);
  static bool Gathering();

 private:
  bool finished_ = false;
};

/// The commits of a word on a thread of its own: it keeps every file until
/// the run comes to it and puts them in place on the run's thread; it marks
/// where a word on the run's own thread would have put a group in place, so
/// that a file that fails is shown with the word's text up to there. When it
/// holds as many files as it may keep open, it asks the run for room: the
/// call returns once the run has put them in place, or false when the run
/// lets the word go, whose files are discarded from then on.
class WaitingCommits final : public CommitTaker, public WordFiles {
 public:
  WaitingCommits(RecordedConsole& screen, std::function<bool()> askForRoom)
      : screen_(screen), askForRoom_(std::move(askForRoom)) {}

  void Take(AtomicOutputFile file) override;
  void PutTakenInPlace() override { MakeRoom(); }
  /// On the word's thread as it ends: its files go to the disk while the run
  /// puts the words before it in place.
  void FlushNow() noexcept;
  /// After PutInPlace failed: the text mark where the failing file's group
  /// ended; none when its group had not ended (the word's text stands whole).
  [[nodiscard]] std::optional<std::size_t> FailedTextMark() const;
  /// True once the run has put some of the word's files in place.
  [[nodiscard]] bool PutSome() const { return putBefore_ > 0; }

 private:
  void MakeRoom();

  RecordedConsole& screen_;
  std::function<bool()> askForRoom_;
  bool letGo_ = false;
  /// Where each group ended: the files committed up to its end, and the text mark there.
  std::vector<std::pair<std::size_t, std::size_t>> groupEnds_;
  std::size_t sinceGroupEnd_ = 0;
};

}  // namespace vosket
