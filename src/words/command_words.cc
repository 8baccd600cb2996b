#include "words/command_words.h"

#include <limits>

#include "text/decimal_number.h"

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

ShortMessageArguments ShortMessageTexts(std::string_view word) {
  const std::size_t comma = word.find(',');
  return {SplitShortMessageArgument(WordArgument(word, 3)).User,
          std::string(comma == std::string_view::npos ? word : word.substr(comma + 1))};
}

std::int64_t ShortMessageNumber(std::string_view text) { return DecimalNumber(text).value_or(0); }

bool IsShortMessageRecipient(std::int64_t user, std::uint64_t userRecords) {
  return user >= 0 && user <= std::numeric_limits<std::int16_t>::max() &&
         static_cast<std::uint64_t>(user) < userRecords;
}

}  // namespace vosket
