#include "platform/clock.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "platform/environment.h"

namespace vosket {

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
  // TZ may have changed since the last call; localtime_r alone need not notice.
  ::tzset();
  std::tm local{};
  if (::localtime_r(&moment, &local) == nullptr) return result;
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
