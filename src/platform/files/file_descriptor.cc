#include "platform/files/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace vosket {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileDescriptor::~FileDescriptor() { Close(); }

bool FileDescriptor::Close() {
  if (fd_ < 0) return true;
  // Linux releases the descriptor even when close is interrupted, so it is
  // never closed twice; an interruption loses nothing.
  return ::close(std::exchange(fd_, -1)) == 0 || errno == EINTR;
}

}  // namespace vosket
