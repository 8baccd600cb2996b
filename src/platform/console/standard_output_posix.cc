/*
 * Sends bytes unchanged to a POSIX descriptor and tells whether it may get escape sequences.
 */
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/console/standard_output.h"
#include "platform/process/environment.h"

namespace vosket {

bool DescriptorTakesEscapes(int fd) {
  return ::isatty(fd) == 1 && GetEnvironment("NO_COLOR").value_or("").empty();
}

void WriteDescriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A signal can interrupt the write before a byte has gone out, so the same bytes are tried
    // again; another failure drops the rest.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool StandardOutputTakesEscapes() { return DescriptorTakesEscapes(STDOUT_FILENO); }

void WriteStandardOutput(std::string_view bytes) { WriteDescriptor(STDOUT_FILENO, bytes); }

void WriteStandardError(std::string_view bytes) { WriteDescriptor(STDERR_FILENO, bytes); }

}  // namespace vosket
