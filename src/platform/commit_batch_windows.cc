#include <utility>

#include "platform/commit_batch.h"

namespace vosket {

// Windows puts each file in place at its commit: nothing waits in a batch.

bool CommitBatch::RenamesCanWait() { return false; }

void CommitBatch::Defer(AtomicOutputFile file) { AtomicOutputFile(std::move(file)).Commit(); }

void CommitBatch::PutFilesInPlace() {}

void CommitBatch::FlushWaiting() noexcept {}

void CommitBatch::SyncDirectories() noexcept { directories_.clear(); }

}  // namespace vosket
