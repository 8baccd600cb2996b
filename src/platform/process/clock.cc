#include "platform/process/clock.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "platform/process/environment.h"
#include "platform/process/local_time.h"

namespace vosket {

// Dates past 2038 (and SOURCE_DATE_EPOCH beyond 2^31) need a 64-bit time_t,
// which a 32-bit glibc host gives with _TIME_BITS=64 (the build sets it).
static_assert(sizeof(std::time_t) >= 8, "time_t must be 64-bit: build with _TIME_BITS=64");

namespace {

/// SOURCE_DATE_EPOCH when it is a whole number of seconds that fits time_t.
std::optional<std::time_t> FixedEpoch() {
  const std::optional<std::string> text = GetEnvironment("SOURCE_DATE_EPOCH");
  if (!text || text->empty()) return std::nullopt;
  long long seconds = 0;
  const char* end = text->data() + text->size();
  const auto [last, error] = std::from_chars(text->data(), end, seconds);
  if (error != std::errc{} || last != end) return std::nullopt;
  if (seconds < std::numeric_limits<std::time_t>::min() ||
      seconds > std::numeric_limits<std::time_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::time_t>(seconds);
}

}  // namespace

DateTime Now() {
  return LocalTime(static_cast<std::int64_t>(FixedEpoch().value_or(std::time(nullptr))));
}

DateTime LocalTime(std::int64_t epochSeconds) {
  DateTime result;
  result.EpochSeconds = epochSeconds;
  const auto moment = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
  if (!HostLocalTime(moment, local)) return result;
  result.Year = local.tm_year + 1900;
  result.Month = local.tm_mon + 1;
  result.Day = local.tm_mday;
  result.Hour = local.tm_hour;
  result.Minute = local.tm_min;
  result.Second = std::min(local.tm_sec, 59);  // a leap second shows as :59
  result.DayOfWeek = local.tm_wday;
  return result;
}

}  // namespace vosket
