#include "demo_bbs.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace vosket::testing {

namespace fs = std::filesystem;

DemoBbs::DemoBbs() {
  const std::string command =
      "'" + kMakeDemoBbsBinary.string() + "' '" + Root().string() + "' >/dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("make_demo_bbs failed");
}

ProgramResult DemoBbs::Run(const ProgramCall& call) const {
  return RunProgram(kVosketBinary, Root(), call);
}

std::optional<std::string> AsAnotherUser() {
  if (::geteuid() != 0) return "";
  if (!fs::exists("/usr/bin/setpriv")) return std::nullopt;
  return "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups";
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
