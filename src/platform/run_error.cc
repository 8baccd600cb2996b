#include "platform/run_error.h"

namespace vosket {

std::string RunErrorLine(const RunError& error) {
  std::string line = "Runtime error " + std::to_string(error.Code) + " at " + error.Place;
  if (!error.HostPath.empty()) line += " [" + error.HostPath + "]";
  return line;
}

}  // namespace vosket
