#include "driver/thread_setting.h"

#include <algorithm>
#include <optional>
#include <string>

namespace vosket {

namespace {

/// The number `text` spells in decimal digits alone, none for anything else
/// or for more than kMostThreads.
std::optional<unsigned> ThreadCount(const std::string& text) {
  if (text.empty()) return std::nullopt;
  unsigned count = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    count = count * 10 + static_cast<unsigned>(digit - '0');
    if (count > kMostThreads) return std::nullopt;
  }
  return count;
}

}  // namespace

ThreadSetting ReadThreadSetting(const std::optional<std::string>& value, unsigned cpusAllowed) {
  const unsigned allowed = std::max(cpusAllowed, 1U);
  if (!value || value->empty()) return {allowed, {}};
  const std::optional<unsigned> count = ThreadCount(*value);
  if (count) return {*count == 0 ? allowed : *count, {}};
  // On one line whatever the value holds.
  std::string shown = *value;
  std::replace_if(
      shown.begin(), shown.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, '?');
  return {allowed, std::string(kThreadsVariable) + "=" + shown + " is no number of threads (0 to " +
                       std::to_string(kMostThreads) + "); using the " + std::to_string(allowed) +
                       (allowed == 1 ? " CPU" : " CPUs") + " allowed"};
}

}  // namespace vosket
