#include "platform/paths/same_file.h"

#include "platform/paths/dos_path.h"
#include "platform/process/run_error.h"

namespace vosket {

bool SameFile(std::string_view firstDosPath, std::string_view secondDosPath) {
  try {
    return SameHostFile(ResolvePath(firstDosPath), ResolvePath(secondDosPath));
  } catch (const RunError&) {
    return false;  // an unmapped drive, or a name that cannot be a path, holds no file
  }
}

}  // namespace vosket
