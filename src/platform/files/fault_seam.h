#pragma once

#include <optional>
#include <string>

namespace vosket {

/// The file operations whose failure the program must survive.
enum class FileOperation { Create, Write, Flush, Rename, Delete, Close };

/// A test's hook into the file operations. It is asked before each one and
/// answers with the DOS error that operation is to fail with, or none to let
/// it run. Nothing but a test installs one; without it every operation runs.
class FaultSeam {
 public:
  FaultSeam() = default;
  FaultSeam(const FaultSeam&) = delete;
  FaultSeam& operator=(const FaultSeam&) = delete;
  virtual ~FaultSeam() = default;

  /// Asked before each operation, from whichever thread runs the word, with
  /// no lock held: a seam that several threads reach guards its own state.
  virtual std::optional<int> Before(FileOperation operation, const std::string& hostPath) = 0;
  /// False to stand for a file system without unnamed files, so that
  /// temporary files get their names from the start.
  [[nodiscard]] virtual bool UnnamedFiles() const { return true; }
  /// False to stand for a host without /proc: a process reaches its own
  /// open files only through their names then.
  [[nodiscard]] virtual bool ProcFiles() const { return true; }
};

/// Makes `seam` the hook until another one (or nullptr, for none) is installed.
void InstallFaultSeam(FaultSeam* seam);

/// True, with errno set to match the DOS error, when the installed seam fails
/// this operation; the caller then takes its ordinary failure path.
bool FaultInjected(FileOperation operation, const std::string& hostPath);

/// False while the installed seam stands for a file system without unnamed files.
bool UnnamedFilesAllowed();

/// False while the installed seam stands for a host without /proc.
bool ProcFilesAllowed();

}  // namespace vosket
