#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/utility_config.h"

namespace vosket {

/// The groups of the gallery, in the order a SysOp thinks of the bulletins.
enum class BulletinGroup {
  Rankings,     // M C DLK DL ULK UL
  Graphs,       // CG, PG1 and PG2
  Lists,        // USERS USER- USER+ PH- PH+
  Counts,       // BDAY SEX NUMS
  FileListing,  // FL
  Mailer,       // YD
  CdBulletin,   // CDS
  Others,       // the BBS's own bulletins and any name the board does not give
};

/// The heading of a group on the page.
std::string_view GroupHeading(BulletinGroup group);

/// The names under which the board writes its bulletins.
struct BulletinNames {
  UtilityConfig Config = DefaultUtilityConfig();  // the ten base names of VOSKET.CFG
  std::string CdBulletin;  // CDCFG.VSK's bulletin name; empty when there is none
};

/// What one bulletin file is.
struct BulletinRole {
  BulletinGroup Group = BulletinGroup::Others;
  /// Its place in the gallery: the order of the command words, then .ANS,
  /// .ASC, .RIP; unknown bulletins after all others, by name.
  std::size_t Rank = 0;
  std::string Title;  // UTF-8: "Top 15 message posters"; empty when not known
};

/// The role of the file `fileName` (any case), from the fixed names of the
/// lists and screens and the base names the board gives.
BulletinRole RoleOfBulletin(std::string_view fileName, const BulletinNames& names);

/// Indexes of `fileNames` in gallery order: by rank, then by name.
std::vector<std::size_t> GalleryOrder(const std::vector<std::string>& fileNames,
                                      const BulletinNames& names);

}  // namespace vosket
