#pragma once

#include <cstdint>
#include <string_view>

namespace vosket {

class Console;

/// SM: sends user `userText` line `lineText` of SM.TXT (current directory).
/// The message is appended to SHORTMSG.DAT in `dataDirectory` and flushed
/// before the user's waiting flag is set in USERS.DAT, so a failure never
/// announces a message that is not there. A user outside USERS.DAT or a line
/// outside SM.TXT is refused in red, and no file is changed. An argument
/// that is no number counts as 0. True when the message was sent.
bool SendShortMessage(Console& screen, std::string_view dataDirectory, std::string_view userText,
                      std::string_view lineText);

}  // namespace vosket
