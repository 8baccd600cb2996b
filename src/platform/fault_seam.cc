#include "platform/fault_seam.h"

#include <atomic>
#include <cerrno>
#include <mutex>

#include "platform/run_error.h"

namespace vosket {

namespace {

std::atomic<FaultSeam*> gSeam = nullptr;
/// A seam is asked by one thread at a time, whichever thread runs the word.
std::mutex gAsking;

/// The host error that the platform turns back into `dosError`.
int HostErrorFor(int dosError) {
  switch (dosError) {
    case dos_error::kFileNotFound:
      return ENOENT;
    case dos_error::kPathNotFound:
      return ENOTDIR;
    case dos_error::kTooManyOpenFiles:
      return EMFILE;
    case dos_error::kAccessDenied:
      return EACCES;
    case dos_error::kDiskWrite:
      return ENOSPC;
    case dos_error::kFileNotOpen:
      return EBADF;
    default:
      return EIO;
  }
}

}  // namespace

void InstallFaultSeam(FaultSeam* seam) { gSeam = seam; }

bool FaultInjected(FileOperation operation, const std::string& hostPath) {
  FaultSeam* seam = gSeam;
  if (seam == nullptr) return false;
  std::optional<int> dosError;
  {
    const std::lock_guard<std::mutex> guard(gAsking);
    dosError = seam->Before(operation, hostPath);
  }
  if (!dosError) return false;
  errno = HostErrorFor(*dosError);
  return true;
}

bool UnnamedFilesAllowed() {
  FaultSeam* seam = gSeam;
  return seam == nullptr || seam->UnnamedFiles();
}

}  // namespace vosket
