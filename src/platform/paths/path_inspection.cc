// The inspection of a DOS path that both hosts share: the resolver's answer
// (which refuses a drive without its VOSKET_DRIVE_X, or one whose folder does
// not exist); the host files say what stands at the place.

#include "platform/paths/path_inspection.h"

#include <string>

#include "platform/paths/dos_path.h"
#include "platform/process/run_error.h"

namespace vosket {

PathInspection InspectPath(std::string_view dosPath) {
  PathInspection inspection;
  std::string hostPath;
  try {
    hostPath = ResolvePath(dosPath);
  } catch (const RunError& error) {
    inspection.ResolveError = error.Place;
    return inspection;
  }
  inspection = InspectHostPath(hostPath);
  inspection.HostPath = hostPath;
  return inspection;
}

}  // namespace vosket
