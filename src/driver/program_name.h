#pragma once

#include <string_view>

namespace vosket {

/// The name and version the banner, the help screen and the editor show.
inline constexpr std::string_view kProgramName = "Vosket V3.0";

}  // namespace vosket
