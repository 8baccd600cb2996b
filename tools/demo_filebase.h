#pragma once

#include <string_view>

namespace vosket {

/// The demo board's file base: DATA\FBASES.DAT with six areas, their list
/// files (one area empty, one without a list), DATA\EXTENDED.DAT, the files
/// themselves under FILES\ (some listed files missing, some flagged offline
/// though present, music modules with their titles) and ALLFILE.CFG, a
/// file-list configuration that writes TEXT\ALLFILE.LST.
void WriteDemoFileBase(std::string_view directory, std::string_view dataDirectory);

}  // namespace vosket
