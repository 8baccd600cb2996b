// The files' types hold one (files.h); the rest of the program has no use of it.
#pragma once

#include <utility>

namespace vosket {

/// An open file descriptor of the host, closed when the object goes, so that
/// no path out of a file operation, a thrown RunError included, leaks one.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  /// Takes over `fd`; a negative one is no descriptor.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  [[nodiscard]] int Get() const { return fd_; }
  [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }
  /// Closes the descriptor now; false, with errno set, when closing reports a
  /// lost write. The descriptor is gone either way.
  bool Close();

 private:
  int fd_ = -1;
};

}  // namespace vosket
