#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bbsdata/user_record.h"

namespace vosket {

/// A board at the limits of its formats. Every file is derived from the seed
/// and the numbers below, so the same shape always gives the same bytes.
struct LargeBbsShape {
  /// Records in USERS.DAT, records 0 and 1 (new-user template and SysOp)
  /// included; 65,535 is the most a 16-bit user number holds.
  std::size_t Users = 65535;
  /// Days in HISTORY.DAT, the last one in progress.
  std::size_t HistoryDays = 10000;
  /// File areas in FBASES.DAT (at most 9,999), every other one in conference
  /// A, and entries in each area's list file (at most 99,999).
  std::size_t FileAreas = 200;
  std::size_t EntriesPerArea = 500;
  /// The share of the files, in percent, that have extended lines in
  /// EXTENDED.DAT, and whether their records there follow the files in the
  /// order of the lists or are shuffled (as on a board whose lists were
  /// sorted, edited or merged since the uploads).
  unsigned ExtendedPercent = 25;
  bool ExtendedShuffled = false;
  /// The share of the listed files, in percent, that are on the disk.
  unsigned OnDiskPercent = 50;
  std::uint64_t Seed = 1;
};

/// Record `number` of the large board's USERS.DAT: varied names and real
/// names, phones of a few dozen prefixes with many shared numbers, every
/// birthday of the year, M, F and neither, counters across their whole
/// ranges, about one in thirty deleted and one in twenty at level 250 or more.
UserRecord LargeBbsUser(std::uint64_t seed, std::size_t number);

/// The user named in LASTON.DAT as the board's last caller.
std::size_t LargeBbsLastCaller(const LargeBbsShape& shape);

/// Writes the whole board into `directory` (a DOS path, created when missing):
/// KORVANTA.DAT, VOSKET.CFG (pause on, level 250 excluded), DATA\USERS.DAT,
/// DATA\HISTORY.DAT, DATA\LASTON.DAT, DATA\SHORTMSG.DAT, FD\LASTCALL.FD,
/// FD\FD.LOG, NUMS.CFG, SM.TXT, CDCFG.VSK with the folder CD for drive D:,
/// TEXT\ with the CD's prepared bulletins, and the file base: DATA\FBASES.DAT,
/// a list file per area, DATA\EXTENDED.DAT for the share of the files, the
/// share of the listed files on the disk (empty) under FILES\, and ALLFILE.CFG, a
/// file-list configuration of every area that writes TEXT\ALLFILE.LST.
void MakeLargeBbs(std::string_view directory, const LargeBbsShape& shape);

}  // namespace vosket
