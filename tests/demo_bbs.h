#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "program_run.h"
#include "support/temp_directory.h"

namespace vosket::testing {

/// The demo board of make_demo_bbs in a fresh directory.
class DemoBbs {
 public:
  DemoBbs();

  [[nodiscard]] std::filesystem::path Root() const { return dir_.Path() / "BBS"; }
  [[nodiscard]] ProgramResult Run(const ProgramCall& call) const;

 private:
  TempDirectory dir_;
};

/// The user and group "nobody", whom the tests run as by default.
inline constexpr unsigned kNobody = 65534;

/// The command that runs a program as a user other than the files' owner, so
/// that their permissions apply (as `user` and its group of the same number):
/// empty when the tests do not run as root, none when they do and cannot
/// change user.
std::optional<std::string> AsAnotherUser(unsigned user = kNobody);

/// Runs vosket as a user other than the files' owner, so that their
/// permissions apply. Run as root, that user gets a copy of the program in a
/// directory everyone may enter, so that the runs work wherever the build
/// tree lies, even in a directory only its owner may enter.
class AnotherUser {
 public:
  /// Run as root, as `user`; a test that counts that user's processes (a
  /// limit of them) takes a user of its own, which nothing else runs as.
  explicit AnotherUser(unsigned user = kNobody);

  /// Why no program can be run as another user here; empty when it can.
  [[nodiscard]] const std::string& Unavailable() const { return unavailable_; }
  /// Runs vosket as that user in `workingDirectory`, a board under the
  /// temporary directory (DemoBbs); a command in `call.Under` ("prlimit
  /// --nproc=4") runs first and starts the program so.
  [[nodiscard]] ProgramResult Run(const std::filesystem::path& workingDirectory,
                                  ProgramCall call) const;
  /// The command that changes to that user (empty when the tests run as
  /// another user already), and the program that user runs.
  [[nodiscard]] const std::string& Under() const { return under_; }
  [[nodiscard]] const std::filesystem::path& Binary() const { return binary_; }

 private:
  std::string under_;
  std::optional<TempDirectory> programDirectory_;
  std::filesystem::path binary_ = kVosketBinary;
  std::string unavailable_;
};

/// Takes write permission from everything under `root` but the relative
/// paths of `writable`, which everyone may write; the owner's permissions
/// come back when the object goes.
class ReadOnlyBoard {
 public:
  ReadOnlyBoard(std::filesystem::path root, const std::set<std::string>& writable);
  ReadOnlyBoard(const ReadOnlyBoard&) = delete;
  ReadOnlyBoard& operator=(const ReadOnlyBoard&) = delete;
  ~ReadOnlyBoard();

 private:
  std::filesystem::path root_;
};

}  // namespace vosket::testing
