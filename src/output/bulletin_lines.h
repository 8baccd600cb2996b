#pragma once

#include <string>
#include <string_view>

#include "bbsdata/utility_config.h"
#include "platform/console/console.h"
#include "platform/process/clock.h"

namespace vosket {

class BulletinFile;
class TwinScreen;

/// "|" + BackgroundColour + "|" + ForegroundColour, as stored ("|16|11").
std::string ColourPrefix(const UtilityConfig& config);

/// The BBS's pause code; honoured only when PauseFlag is exactly "Y".
inline constexpr std::string_view kPauseLine = "%PA";
/// Writes the pause line when PauseFlag is exactly "Y".
void WritePauseLine(BulletinFile& bulletin, const UtilityConfig& config);
/// The same line in both forms of a screen.
void WritePauseLine(TwinScreen& screen, const UtilityConfig& config);

/// "          |16|10   This information is current as of M/D/YYYY".
std::string DateStampLine(const DateTime& date);

/// Sets the console colour and shows "Now Generating > " + the full path.
void WriteProgressLine(Console& console, int consoleColour, std::string_view dosPath);

}  // namespace vosket
