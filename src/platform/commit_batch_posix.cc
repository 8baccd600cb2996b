#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/commit_batch.h"
#include "platform/directory_listing.h"
#include "platform/fault_seam.h"
#include "platform/file_descriptor.h"
#include "platform/files_shared.h"
#include "platform/parallel_work.h"
#include "platform/pending_files.h"

namespace vosket {

namespace {

/// Files kept open in a batch at most; a word that commits more has them put
/// in place in groups of this many.
constexpr std::size_t kMostWaiting = 64;
/// A batch whose renames wait may keep more, up to a quarter of the files the
/// process may have open (the word cannot go on once it holds that many
/// until the run has come to it), and never more than this.
constexpr std::size_t kMostWaitingOnAThread = 1024;

std::size_t MostWaitingOnAThread() {
  static const std::size_t kMost = [] {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
      return kMostWaitingOnAThread;
    }
    // Clamped in the limit's own width (64 bits on every host), then narrowed.
    return static_cast<std::size_t>(
        std::clamp<rlim_t>(limit.rlim_cur / 4, kMostWaiting, kMostWaitingOnAThread));
  }();
  return kMost;
}

/// 0 when the file's bytes are on the disk, else the error.
int SyncError(int fd) {
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    // Some special files cannot be synced; there is nothing to flush then.
    return errno == EINVAL || errno == EROFS ? 0 : errno;
  }
  return 0;
}

/// Flushes every descriptor side by side; each result goes to its place in
/// `errors`.
void SyncAll(const std::vector<int>& descriptors, std::vector<int>& errors) {
  RunInParallel(descriptors.size(),
                [&](std::size_t file) { errors[file] = SyncError(descriptors[file]); });
}

}  // namespace

bool CommitBatch::RenamesCanWait() { return true; }

void CommitBatch::Defer(AtomicOutputFile file) {
  const bool named = !file.tempPath_.empty();
  // On its way to the disk while it waits for its flush.
  file.StartWritingBack();
  // Read as the new content of its name by the words after this one. A
  // file that replaces none cannot be found by its name before it is in
  // place, nor one that has a name of its own already.
  if (!named && file.fd_.IsOpen()) {
    if (UnnamedPendingFilesOpen()) {
      AddPendingFile(file.hostPath_, file.fd_.Get());
      file.pending_ = true;
    } else if (HostEntryExists(file.hostPath_)) {
      // Without /proc it is read by a name of its own, which it takes now.
      file.TakeTemporaryName();
      AddPendingFile(file.hostPath_, file.fd_.Get(), file.tempPath_);
      file.pending_ = true;
    }
  }
  if (!waits_) {
    waiting_.push_back(std::move(file));
    if (waiting_.size() >= kMostWaiting) PutFilesInPlace();
    return;
  }
  if (named || !HostEntryExists(file.hostPath_)) unreadable_ = true;
  waiting_.push_back(std::move(file));
  // Where a batch on the word's own thread would have put its files in place.
  if (named || ++sinceGroupEnd_ >= kMostWaiting) {
    groupEnds_.emplace_back(putBefore_ + waiting_.size(), textMark_ ? textMark_() : 0);
    sinceGroupEnd_ = 0;
  }
  if (waiting_.size() >= MostWaitingOnAThread()) MakeRoom();
}

void CommitBatch::FlushWaiting() noexcept {
  // The fault seam is asked on this thread, in the order of the commits; the
  // files after one whose flush fails are not flushed at all.
  const std::size_t first = flushErrors_.size();
  std::size_t last = first;
  std::optional<int> failure;
  while (!flushStopped_ && last < waiting_.size()) {
    if (FaultInjected(FileOperation::Flush, waiting_[last].hostPath_)) {
      failure = errno;
      break;
    }
    ++last;
  }
  std::vector<int> descriptors;
  descriptors.reserve(last - first);
  for (std::size_t i = first; i < last; ++i) descriptors.push_back(waiting_[i].fd_.Get());
  std::vector<int> errors(descriptors.size(), 0);
  SyncAll(descriptors, errors);
  flushErrors_.insert(flushErrors_.end(), errors.begin(), errors.end());
  // The file that stops the flushes is the last result, once.
  if (failure) {
    flushErrors_.push_back(*failure);
    flushStopped_ = true;
  }
}

void CommitBatch::PutFilesInPlace() {
  FlushWaiting();
  std::vector<AtomicOutputFile> files = std::exchange(waiting_, {});
  const std::vector<int> errors = std::exchange(flushErrors_, {});
  const bool stopped = std::exchange(flushStopped_, false);
  const std::size_t before = std::exchange(putBefore_, putBefore_ + files.size());
  // Without a stop every file was flushed; with one, the last result is the
  // file whose flush the seam failed.
  const std::size_t flushed = stopped ? errors.size() - 1 : errors.size();
  std::size_t at = 0;
  try {
    for (; at < flushed; ++at) {
      if (errors[at] != 0) files[at].DiscardAndFail(static_cast<HostError>(errors[at]));
      files[at].CommitFlushed(this);
    }
    if (stopped) files[flushed].DiscardAndFail(static_cast<HostError>(errors.back()));
  } catch (...) {
    NoteFailedFile(before + at + 1);
    throw;
  }
}

void CommitBatch::SyncDirectories() noexcept {
  for (const std::string& directory : std::exchange(directories_, {})) {
    const FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) ::fsync(fd.Get());
  }
}

}  // namespace vosket
