#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vosket {

/// The environment variable that says how many threads the run may use.
inline constexpr std::string_view kThreadsVariable = "VOSKET_THREADS";
/// The most threads it may ask for.
inline constexpr unsigned kMostThreads = 1024;

struct ThreadSetting {
  /// The threads the run may use, at least 1.
  unsigned Threads = 1;
  /// The line said on standard error for a value that is no number of
  /// threads; empty for a good one.
  std::string Complaint;
};

/// The threads a run may use, from the value of VOSKET_THREADS: unset, empty
/// or 0, as many as the CPUs the process may use (`cpusAllowed`); 1 to
/// kMostThreads, that many at most; anything else (text, a sign, a number
/// out of range) is named in the complaint and the CPUs allowed are used.
ThreadSetting ReadThreadSetting(const std::optional<std::string>& value, unsigned cpusAllowed);

}  // namespace vosket
