#include "platform/files/released_files.h"

#include <memory>
#include <utility>

#include "platform/process/parallel_work.h"

namespace vosket {

void CloseLater(FileDescriptor fd) {
  auto file = std::make_shared<FileDescriptor>(std::move(fd));
  // Only read, so nothing can be lost at this close.
  RunBeside([file] { file->Close(); });
}

}  // namespace vosket
