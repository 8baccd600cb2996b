#pragma once

#include <string>
#include <string_view>

namespace vosket {

/// A copy with 'a'..'z' turned to 'A'..'Z'; every other byte, accented CP437
/// letters included, is unchanged. Words, their arguments and DOS file names
/// are compared in this form.
std::string UpperCase(std::string_view text);
/// UpperCase(text) == upperCased, without making the copy.
bool EqualsUpperCased(std::string_view text, std::string_view upperCased);

}  // namespace vosket
