#include "demo_bbs.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace vosket::testing {

namespace fs = std::filesystem;

DemoBbs::DemoBbs() {
  // Whatever the umask, a run as another user can reach the board.
  fs::permissions(dir_.Path(), fs::perms(0755));
  const ProgramResult made =
      RunProgram(kMakeDemoBbsBinary, dir_.Path(), ProgramCall{.Words = {Root().string()}});
  if (made.ExitCode != 0) throw std::runtime_error("make_demo_bbs failed: " + made.Err);
}

ProgramResult DemoBbs::Run(const ProgramCall& call) const {
  return RunProgram(kVosketBinary, Root(), call);
}

namespace {

/// The first of `directory` and the directories above it that others may
/// not enter; none when they may enter all.
std::optional<fs::path> ClosedToOthers(const fs::path& directory) {
  for (fs::path path = fs::canonical(directory);; path = path.parent_path()) {
    if ((fs::status(path).permissions() & fs::perms::others_exec) == fs::perms::none) return path;
    if (path == path.parent_path()) return std::nullopt;
  }
}

}  // namespace

AnotherUser::AnotherUser(unsigned user) {
  const std::optional<std::string> under = AsAnotherUser(user);
  if (!under) {
    unavailable_ = "no program can be run as another user here (root without setpriv)";
    return;
  }
  under_ = *under;
  if (under_.empty()) return;  // the tests' own user is that other user
  // The boards and the copy of the program both lie under the temporary directory.
  if (const std::optional<fs::path> closed = ClosedToOthers(fs::temp_directory_path())) {
    unavailable_ = "another user cannot enter " + closed->string() +
                   ", which holds the temporary directory; set TMPDIR to one it can enter";
    return;
  }
  programDirectory_.emplace();
  fs::permissions(programDirectory_->Path(), fs::perms(0755));
  binary_ = programDirectory_->Path() / kVosketBinary.filename();
  fs::copy_file(kVosketBinary, binary_);
  fs::permissions(binary_, fs::perms(0755));
}

ProgramResult AnotherUser::Run(const fs::path& workingDirectory, ProgramCall call) const {
  call.Under = call.Under.empty() ? under_ : call.Under + " " + under_;
  return RunProgram(binary_, workingDirectory, call);
}

ReadOnlyBoard::ReadOnlyBoard(fs::path root, const std::set<std::string>& writable)
    : root_(std::move(root)) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_)) {
    const std::string relative = fs::relative(entry.path(), root_).generic_string();
    const bool mayWrite = writable.contains(relative);
    fs::permissions(entry.path(), entry.is_directory()
                                      ? (mayWrite ? fs::perms::all : fs::perms(0555))
                                      : (mayWrite ? fs::perms(0666) : fs::perms(0444)));
  }
  fs::permissions(root_, fs::perms(0555));
}

ReadOnlyBoard::~ReadOnlyBoard() {
  std::error_code ignored;
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_, ignored)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
}

}  // namespace vosket::testing
