/*
 * Formats run errors for printing and tells host limits from other failures.
 */
#include "platform/process/run_error.h"

#include <new>

namespace vosket {

std::string RunErrorLine(const RunError& error) {
  std::string line = "Runtime error " + std::to_string(error.Code) + " at " + error.Place;
  if (!error.HostPath.empty()) line += " [" + error.HostPath + "]";
  return line;
}

bool IsHostLimit(const std::exception_ptr& error) {
  try {
    // Rethrowing lets the handlers below sort by type; `error` must not be null.
    std::rethrow_exception(error);
  } catch (const RunError& failure) {
    // Codes 101 and 4 give true, 5 gives false.
    return failure.Code == dos_error::kDiskWrite || failure.Code == dos_error::kTooManyOpenFiles;
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace vosket
