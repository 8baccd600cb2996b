#include "platform/files/fault_seam.h"

#include <atomic>
#include <cerrno>

#include "platform/process/run_error.h"

namespace vosket {

namespace {

std::atomic<FaultSeam*> gSeam = nullptr;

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
  // Not under a lock: a seam may hold one thread back until another has
  // come to a step of its own; one that several threads reach guards itself.
  const std::optional<int> dosError = seam->Before(operation, hostPath);
  if (!dosError) return false;
  errno = HostErrorFor(*dosError);
  return true;
}

bool UnnamedFilesAllowed() {
  FaultSeam* seam = gSeam;
  return seam == nullptr || seam->UnnamedFiles();
}

bool ProcFilesAllowed() {
  FaultSeam* seam = gSeam;
  return seam == nullptr || seam->ProcFiles();
}

}  // namespace vosket
