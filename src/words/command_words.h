#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vosket {

/// The text after a word's keyword and the character after it ("MOD:" removes
/// 4, "FD:", "YD:", "FO:", "SM:" and "FL:" remove 3); empty when nothing is left.
std::string WordArgument(std::string_view word, std::size_t removed);

/// YD:{path}-{output}: the text before the first "-" and after the last "-";
/// without a "-" the whole argument is the path and the output is empty.
struct ActivityArguments {
  std::string Path;
  std::string Output;
};
ActivityArguments SplitActivityArgument(std::string_view argument);

/// SM:{user},{message}: the user up to the first ",", the message after it
/// (the whole argument when there is no ",", with an empty user).
struct ShortMessageArguments {
  std::string User;
  std::string Message;
};
ShortMessageArguments SplitShortMessageArgument(std::string_view argument);

}  // namespace vosket
