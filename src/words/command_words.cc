#include "words/command_words.h"

namespace vosket {

std::string WordArgument(std::string_view word, std::size_t removed) {
  if (word.size() <= removed) return {};
  return std::string(word.substr(removed));
}

ActivityArguments SplitActivityArgument(std::string_view argument) {
  const std::size_t first = argument.find('-');
  if (first == std::string_view::npos) return {std::string(argument), {}};
  const std::size_t last = argument.rfind('-');
  return {std::string(argument.substr(0, first)), std::string(argument.substr(last + 1))};
}

ShortMessageArguments SplitShortMessageArgument(std::string_view argument) {
  const std::size_t comma = argument.find(',');
  if (comma == std::string_view::npos) return {{}, std::string(argument)};
  return {std::string(argument.substr(0, comma)), std::string(argument.substr(comma + 1))};
}

}  // namespace vosket
