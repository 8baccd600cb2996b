#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vosket {

/// The value of an environment variable; none when it is unset.
std::optional<std::string> GetEnvironment(std::string_view name);

}  // namespace vosket

namespace vosket {

/// Sets (or, with no value, removes) an environment variable of this process.
void SetEnvironment(std::string_view name, const std::optional<std::string>& value);

}  // namespace vosket
