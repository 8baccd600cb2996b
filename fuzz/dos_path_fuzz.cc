// The DOS path resolver and the existence test on any text: each answers, or
// stops with a runtime error, and nothing else happens.

#include <string>

#include "entered_directory.h"
#include "fuzz_main.h"
#include "platform/files/files.h"
#include "platform/paths/dos_path.h"
#include "support/temp_directory.h"

namespace {

/// A small BBS tree on a mapped drive C:, made once.
const vosket::testing::TempDirectory& Drive() {
  static const vosket::testing::TempDirectory root;
  static const vosket::testing::ScopedEnvironment drive("VOSKET_DRIVE_C", root.Path().string());
  static const bool made = [] {
    root.WriteFile("BBS/Data/USERS.DAT", "u");
    root.WriteFile("bbs/TEXT/BULLET1.ASC", "b");
    root.WriteFile("ABC.ZIP", "z");
    return true;
  }();
  (void)made;
  return root;
}

}  // namespace

void FuzzOne(std::span<const std::uint8_t> input) {
  const vosket::fuzzing::EnteredDirectory entered(Drive().Path());
  const std::string path(input.begin(), input.end());
  (void)vosket::ResolvePath(path);
  (void)vosket::FileExists(path);
}
