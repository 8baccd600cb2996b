// The inspection of a DOS path that both hosts share: the resolver's answer
// and the drive's folder; the host files say what stands at the place.

#include "platform/path_inspection.h"

#include <optional>
#include <string>

#include "platform/dos_path.h"
#include "platform/environment.h"
#include "platform/run_error.h"
#include "platform/upper_case.h"

namespace vosket {

namespace {

/// The drive letter a DOS path starts with, upper-cased; none without one.
std::optional<char> DriveLetter(std::string_view dosPath) {
  if (dosPath.size() < 2 || dosPath[1] != ':') return std::nullopt;
  const char letter = UpperCase(dosPath.substr(0, 1)).front();
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return letter;
}

/// The complaint about a drive whose VOSKET_DRIVE_X names no folder; empty
/// when the drive is not set (the resolver answers for that) or its folder exists.
std::string MissingDriveFolder(std::string_view dosPath) {
  const std::optional<char> letter = DriveLetter(dosPath);
  if (!letter) return {};
  const std::string variable = std::string("VOSKET_DRIVE_") + *letter;
  const std::optional<std::string> mapped = GetEnvironment(variable);
  if (!mapped || mapped->empty()) return {};
  if (InspectHostPath(*mapped).Kind == PathKind::Directory) return {};
  return "drive " + std::string(1, *letter) + ": is mapped to " + *mapped +
         ", a folder that does not exist; check " + variable;
}

}  // namespace

PathInspection InspectPath(std::string_view dosPath) {
  PathInspection inspection;
  inspection.ResolveError = MissingDriveFolder(dosPath);
  if (!inspection.ResolveError.empty()) return inspection;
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
