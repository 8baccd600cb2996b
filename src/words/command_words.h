#pragma once

#include <cstddef>
#include <cstdint>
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

/// SM's user and line texts as SM takes them from its whole word ("SM:12,3"):
/// the user of its argument, and the text after the word's first "," as the
/// line (with no "," the whole word, which is no number).
ShortMessageArguments ShortMessageTexts(std::string_view word);

/// A number of SM's word: a text that is no number counts as 0.
std::int64_t ShortMessageNumber(std::string_view text);

/// A user SM can send to: one of the `userRecords` records of USERS.DAT,
/// whose number SHORTMSG.DAT's 16 bits can hold (not the number of someone
/// else, as a user past 32767 would be there).
bool IsShortMessageRecipient(std::int64_t user, std::uint64_t userRecords);

}  // namespace vosket
