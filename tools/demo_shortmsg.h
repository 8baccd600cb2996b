#pragma once

#include <string_view>

namespace vosket {

/// The demo board's short messages: SM.TXT in the main directory and the
/// BBS's SHORTMSG.DAT, holding one earlier message, in the data directory.
/// Both directories are given with their trailing separator.
void WriteShortMessageDemo(std::string_view mainDirectory, std::string_view dataDirectory);

}  // namespace vosket
