// Internal to src/platform's tests. A console on pipes, as when a script or a
// batch file pipes the answers in and the output to a file; each host makes
// its pipes in console_pipes_posix.cc or console_pipes_windows.cc.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/console/console.h"

namespace vosket::testing {

class ConsolePipes {
 public:
  ConsolePipes();
  ConsolePipes(const ConsolePipes&) = delete;
  ConsolePipes& operator=(const ConsolePipes&) = delete;
  ~ConsolePipes();

  /// Puts `text` on the console's input; it must fit in the pipe.
  void Type(std::string_view text);
  /// Closes the console's input, so that reading past it is the end of input.
  void EndInput();
  /// The console on these pipes.
  std::unique_ptr<Console> Make();
  /// What the console has written so far.
  std::string Shown();

 private:
  struct Ends;
  std::unique_ptr<Ends> ends_;
};

}  // namespace vosket::testing
