#pragma once

#include <string_view>

namespace vosket {

/// The mailer's side of the demo board: DATA\LASTON.DAT with the BBS's last
/// caller, and the mailer's FD\LASTCALL.FD (still showing the caller before)
/// and FD\FD.LOG with yesterday's activity.
void WriteDemoMailerFiles(std::string_view directory, std::string_view dataDirectory);

}  // namespace vosket
