#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/emulator.h"

namespace vosket::testing {

/// A "threadsafe" death test starts its child by running this test program
/// again; under emulation the host cannot run the target's program by itself,
/// so the child is started through the emulator, as this process was.
inline void DeathTestChildrenStartThroughTheEmulator() {
  if (!UnderEmulation()) return;
  std::vector<std::string> words = EmulatorWords();
  const std::vector<std::string> own = ::testing::internal::GetArgvs();
  words.insert(words.end(), own.begin(), own.end());
  ::testing::internal::SetInjectableArgvs(words);
}

}  // namespace vosket::testing
