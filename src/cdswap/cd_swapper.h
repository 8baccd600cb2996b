#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vosket {

class Console;

/// Where the prepared CD bulletins (label + extension) and the published one
/// (bulletin name + extension) are: the DOS folder in VOSKET_SWAP_DIR when it
/// is set and not empty (a trailing backslash added when it has none), else
/// `bulletinDirectory` as KORVANTA.DAT stores it.
std::string SwapDirectory(std::string_view bulletinDirectory);

/// A prepared bulletin as it is published: its lines up to the first 0x1A,
/// each cut to 255 characters and ended CR LF, the last one too.
std::string PublishedText(std::string prepared);

/// CDCFG.VSK's bulletin name (line 2) as CDS publishes under it:
/// upper-cased, and each part cut to 8 characters as DOS cuts it.
std::string CdBulletinName(std::string_view stored);

/// CDCFG.VSK's bulletin name (line 2) as it is stored; none without CDCFG.VSK.
std::optional<std::string> StoredCdBulletinName();

/// CDS: reads CDCFG.VSK, the label of its CD drive, and copies the CD's
/// prepared .ANS, .ASC and .RIP in the swap directory onto the bulletin name.
/// A drive without a usable label is reported in red and nothing is copied.
/// True when the disc had a prepared bulletin; without one it is said on
/// standard error.
bool RunCdSwapper(Console& console, std::string_view bulletinDirectory);

}  // namespace vosket
