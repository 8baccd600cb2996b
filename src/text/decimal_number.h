#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vosket {

/// A number typed as text, as the tools' arguments and the BBS's time and
/// phone fields hold them: leading blanks, an optional sign, decimal digits
/// and nothing after them. Any other text, or a number too large for 32 bits,
/// is none; the callers count it as 0.
std::optional<std::int64_t> DecimalNumber(std::string_view text);

}  // namespace vosket
