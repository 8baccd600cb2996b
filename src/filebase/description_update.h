#pragma once

#include <string>
#include <string_view>

namespace vosket {

class Console;

/// The characters of a module's title, at the start of its file.
inline constexpr std::size_t kModuleTitleLength = 20;

/// True for an entry name in the 8.3 layout with the dot ninth and the
/// extension MOD in capitals ("TECHNO  .MOD"; not "TECHNO.MOD", not ".mod").
bool IsModuleName(std::string_view fileName);

/// MOD: for every module of the list `listName` (upper case, without
/// ".DIR") that is in its area's download directory, shows the module's
/// title and lets the SysOp replace the description with it, type one, or
/// keep the old one; then the list as it was read is kept as `listName` +
/// ".VSK", and only after that is each description changed written at its
/// entry's place in the list. With no area naming the list, file names are
/// taken relative to the current directory.
void UpdateDescriptions(Console& screen, const std::string& dataDirectory,
                        std::string_view listName);

}  // namespace vosket
