#include "platform/commit_batch.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace vosket {

namespace {

thread_local CommitBatch* gCurrent = nullptr;
std::atomic<bool> gBatching = true;

}  // namespace

CommitBatch::CommitBatch() : outer_(gCurrent) { gCurrent = this; }

CommitBatch::CommitBatch(Renames /*wait*/) : waits_(true) {}

CommitBatch::~CommitBatch() {
  if (waits_) {
    // Not finished: the word's files are discarded, their temporaries removed.
    if (!finished_) waiting_.clear();
    return;
  }
  try {
    Finish();
  } catch (...) {
    // The error that stopped the word is the one reported.
  }
  gCurrent = outer_;
}

CommitBatch::Use::Use(CommitBatch& batch) : outer_(gCurrent) { gCurrent = &batch; }

CommitBatch::Use::~Use() { gCurrent = outer_; }

CommitBatch* CommitBatch::Current() { return gBatching ? gCurrent : nullptr; }

void CommitBatch::SetBatching(bool on) { gBatching = on; }

void CommitBatch::Finish() {
  FinishThen([this] { SyncDirectories(); });
}

void CommitBatch::FinishInto(CommitBatch& later) {
  FinishThen([&] {
    for (const std::string& directory : std::exchange(directories_, {})) {
      later.SyncDirectoryLater(directory);
    }
  });
}

void CommitBatch::FinishThen(const std::function<void()>& directoriesDone) {
  finished_ = true;
  try {
    PutFilesInPlace();
  } catch (...) {
    directoriesDone();
    throw;
  }
  directoriesDone();
}

void CommitBatch::NoteFailedFile(std::size_t number) {
  if (!textMark_) return;
  for (const auto& [end, mark] : groupEnds_) {
    if (end >= number) {
      failedMark_ = mark;
      return;
    }
  }
}

void CommitBatch::MakeRoom() {
  if (!waits_) {
    PutFilesInPlace();
  } else if (makeRoom_) {
    makeRoom_();
  }
}

void CommitBatch::SyncDirectoryLater(const std::string& hostDirectory) {
  if (std::find(directories_.begin(), directories_.end(), hostDirectory) == directories_.end()) {
    directories_.push_back(hostDirectory);
  }
}

}  // namespace vosket
