#pragma once

#include <exception>
#include <string>

namespace vosket {

/// DOS error numbers, which are also the program's exit codes.
namespace dos_error {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kReadPastEnd = 100;
constexpr int kDiskWrite = 101;
constexpr int kFileNotOpen = 103;
constexpr int kInvalidNumeric = 106;
}  // namespace dos_error

/// A failed file operation. Only main catches it: it prints
/// "Runtime error N at PLACE" on standard error and exits with N.
struct RunError {
  int Code = 0;
  /// What was being done, with the DOS path as the program formed it
  /// ("opening DATA\USERS.DAT").
  std::string Place;
  /// The host path behind the DOS path, when one was involved.
  std::string HostPath;
};

/// The line main prints for a run error, without a line end.
std::string RunErrorLine(const RunError& error);

/// True for a full disk, too many open files or too little memory: what
/// work side by side may meet only because the work beside it holds the rest.
bool IsHostLimit(const std::exception_ptr& error);

}  // namespace vosket
