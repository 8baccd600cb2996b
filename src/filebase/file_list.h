#pragma once

#include <string>
#include <string_view>

#include "platform/process/clock.h"

namespace vosket {

class BulletinFile;
class Console;
class TextReader;

/// The listing of the areas a file-list configuration names, from its third
/// line on (display name and list base name in pairs): the date line and the
/// title, then per area whose list file exists its heading box, the column
/// header, a line per file with its extended lines, and the footer with the
/// area's file count and size total. Writes nothing on the console.
void WriteFileList(BulletinFile& listing, TextReader& config, const std::string& dataDirectory,
                   const DateTime& today);

/// FL: reads the configuration's first line as the listing's path, skips its
/// second, and writes the listing there.
void GenerateFileList(Console& screen, const std::string& dataDirectory,
                      std::string_view configPath);

}  // namespace vosket
