#pragma once

namespace vosket {

class Console;

/// FLCFG: asks for the configuration's name (again, after a red line, while
/// it is empty or holds a blank, which FL:{cfg} cannot give) and the
/// listing's path, then for every area of FBASES.DAT whether it belongs in
/// the listing, writes the file-list configuration (the listing's path, an
/// empty line, then the display name and list base name of each chosen area)
/// and says in one line what it wrote where.
void SetUpFileList(Console& screen);

}  // namespace vosket
