/*
 * Keeps one current taker per thread; a Use saves the one before it and puts it back, so nested
 * uses must end innermost first.
 */
#include "platform/files/commit_taker.h"

namespace vosket {

namespace {

thread_local CommitTaker* gCurrent = nullptr;

}  // namespace

CommitTaker* CommitTaker::Current() { return gCurrent; }

CommitTaker::Use::Use(CommitTaker& taker) : outer_(gCurrent) { gCurrent = &taker; }

CommitTaker::Use::~Use() { gCurrent = outer_; }

void PutCommittedFilesInPlace() {
  if (CommitTaker* taker = CommitTaker::Current(); taker != nullptr) taker->PutTakenInPlace();
}

}  // namespace vosket
