#include "platform/commit_batch.h"

#include <algorithm>
#include <utility>

namespace vosket {

namespace {

CommitBatch* gCurrent = nullptr;
bool gBatching = true;

}  // namespace

CommitBatch::CommitBatch() : outer_(gCurrent) { gCurrent = this; }

CommitBatch::~CommitBatch() {
  try {
    Finish();
  } catch (...) {
    // The error that stopped the word is the one reported.
  }
  gCurrent = outer_;
}

CommitBatch* CommitBatch::Current() { return gBatching ? gCurrent : nullptr; }

void CommitBatch::SetBatching(bool on) { gBatching = on; }

void CommitBatch::Finish() {
  try {
    PutFilesInPlace();
  } catch (...) {
    SyncDirectories();
    throw;
  }
  SyncDirectories();
}

void CommitBatch::SyncDirectoryLater(const std::string& hostDirectory) {
  if (std::find(directories_.begin(), directories_.end(), hostDirectory) == directories_.end()) {
    directories_.push_back(hostDirectory);
  }
}

}  // namespace vosket
