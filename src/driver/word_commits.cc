#include "driver/word_commits.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <span>

#include "driver/recorded_console.h"

namespace vosket {

namespace {

/// Files a word keeps open at most on the run's own thread; a word that
/// commits more has them put in place in groups of this many.
constexpr std::size_t kGroup = 64;
/// A word on a thread of its own may keep more, up to a quarter of the files
/// the process may have open (it cannot go on once it holds that many until
/// the run has come to it), and never more than this.
constexpr std::size_t kMostOnAThread = 1024;

std::size_t MostOnAThread() {
  static const std::size_t kMost =
      std::clamp<std::size_t>(OpenFilesAllowed() / 4, kGroup, kMostOnAThread);
  return kMost;
}

std::atomic<bool> gGathering = true;

}  // namespace

void WordFiles::PutInPlace() {
  if (!flushStopped_) flushStopped_ = !AtomicOutputFile::FlushSideBySide(held_);
  std::vector<AtomicOutputFile> files = std::exchange(held_, {});
  const std::size_t before = std::exchange(putBefore_, putBefore_ + files.size());
  std::size_t at = 0;
  try {
    for (; at < files.size(); ++at) files[at].PutInPlace(directories_);
  } catch (...) {
    failed_ = before + at + 1;
    throw;
  }
}

void WordFiles::HandDirectoriesTo(std::vector<std::string>& directories) {
  for (std::string& directory : std::exchange(directories_, {})) {
    if (std::find(directories.begin(), directories.end(), directory) == directories.end()) {
      directories.push_back(std::move(directory));
    }
  }
}

KeptCommits::~KeptCommits() {
  if (finished_) return;
  try {
    PutInPlace();
  } catch (...) {
    // The error that stopped the word is the one reported.
  }
  AtomicOutputFile::SyncDirectories(directories_);
}

void KeptCommits::Take(AtomicOutputFile file) {
  // A file with a name of its own goes now, after those before it.
  const bool named = file.HasTemporaryName();
  held_.push_back(std::move(file));
  if (named || held_.size() >= kGroup) PutInPlace();
}

void KeptCommits::PutTakenInPlace() {
  PutInPlace();
  AtomicOutputFile::SyncDirectories(directories_);
}

void KeptCommits::Finish(std::vector<std::string>& directories) {
  finished_ = true;
  try {
    PutInPlace();
  } catch (...) {
    HandDirectoriesTo(directories);
    throw;
  }
  HandDirectoriesTo(directories);
}

void KeptCommits::SetGathering(bool on) { gGathering = on; }

bool KeptCommits::Gathering() { return gGathering; }

void WaitingCommits::Take(AtomicOutputFile file) {
  // A word the run has let go runs to its end, its files discarded.
  if (letGo_) return;
  const bool named = file.HasTemporaryName();
  held_.push_back(std::move(file));
  // Where a word on the run's own thread would have put its files in place.
  if (named || ++sinceGroupEnd_ >= kGroup) {
    groupEnds_.emplace_back(putBefore_ + held_.size(), screen_.Mark());
    sinceGroupEnd_ = 0;
  }
  if (held_.size() >= MostOnAThread()) MakeRoom();
}

void WaitingCommits::MakeRoom() {
  if (letGo_ || held_.empty()) return;
  if (!askForRoom_()) {
    letGo_ = true;
    held_.clear();
  }
}

void WaitingCommits::FlushNow() noexcept {
  if (!flushStopped_) flushStopped_ = !AtomicOutputFile::FlushSideBySide(held_);
}

std::optional<std::size_t> WaitingCommits::FailedTextMark() const {
  if (!failed_) return std::nullopt;
  for (const auto& [end, mark] : groupEnds_) {
    if (end >= *failed_) return mark;
  }
  return std::nullopt;
}

}  // namespace vosket
