#pragma once

namespace vosket {

class Console;

/// FLCFG: asks for the configuration's name and the listing's path, then
/// for every area of FBASES.DAT whether it belongs in the listing, and
/// writes the file-list configuration (the listing's path, an empty line,
/// then the display name and list base name of each chosen area).
void SetUpFileList(Console& screen);

}  // namespace vosket
