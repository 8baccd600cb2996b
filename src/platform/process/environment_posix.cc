#include <cstdlib>

#include "platform/process/environment.h"

namespace vosket {

std::optional<std::string> GetEnvironment(std::string_view name) {
  const std::string key(name);
  if (const char* value = std::getenv(key.c_str())) return std::string(value);
  return std::nullopt;
}

void SetEnvironment(std::string_view name, const std::optional<std::string>& value) {
  const std::string key(name);
  // A name the system refuses (empty, or holding "=") is left alone.
  if (value) {
    ::setenv(key.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(key.c_str());
  }
}

}  // namespace vosket
