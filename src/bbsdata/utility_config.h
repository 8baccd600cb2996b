#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vosket {

class TextReader;

/// The utility's own settings, the fourteen lines of VOSKET.CFG in order.
struct UtilityConfig {
  std::string PauseFlag;                   // line 1: "Y" writes the pause line
  std::uint8_t ExcludedSecurityLevel = 0;  // line 2: this level and above stay out
  std::string TopPostersBulletin;          // line 3
  std::string TopCallersBulletin;          // line 4
  std::string TopDownloadersKBulletin;     // line 5
  std::string TopDownloadersBulletin;      // line 6
  std::string TopUploadersKBulletin;       // line 7
  std::string TopUploadersBulletin;        // line 8
  std::string CallsGraphBulletin;          // line 9
  std::string UsageGraphBulletin;          // line 10
  std::string PhoneNumbersBulletin;        // line 11
  std::string MaleFemaleBulletin;          // line 12
  std::string ForegroundColour;            // line 13: pipe colour digits "00"-"15"
  std::string BackgroundColour;            // line 14: pipe colour digits "16"-"23"
};

/// The ten base names at their defaults, BULLET1 to BULLET9 and BULLETA; the
/// other settings empty and level 0.
UtilityConfig DefaultUtilityConfig();

/// What is wrong with a text given as the security level, if anything.
enum class LevelProblem { None, NotANumber, OutsideRange };

struct LevelReading {
  std::uint8_t Level = 0;  // when there is no problem
  LevelProblem Problem = LevelProblem::None;
};

/// A security level is a decimal number from 0 to 255 with an optional sign
/// ("250", "+12", "-0"), nothing before or after it.
LevelReading ReadSecurityLevel(std::string_view text);

/// Why a run refuses a base name read from a hand-edited VOSKET.CFG.
enum class BaseNameRefusal {
  None,
  /// A "..", a leading "\" or "/" or a drive letter: the bulletin would land
  /// outside BulletinDirectory.
  LeavesBulletinDirectory,
  /// CON, PRN, AUX, NUL, COM1-9, LPT1-9 or CLOCK$ (any extension): DOS opens
  /// the device instead of a file.
  DeviceName,
};

/// The check of one base name as VOSKET.CFG holds it; a name that stays
/// inside BulletinDirectory, such as MENUS\TOP15, is fine.
BaseNameRefusal RefusedBaseName(std::string_view name);

/// Reads the fourteen lines in order, calling `lineRead` after each. A missing
/// line is an empty setting (a missing line 2 is 0). Line 2 is its first word
/// after blanks and line ends, the rest of its line skipped; a word that is no
/// security level is RunError 106.
UtilityConfig ParseUtilityConfig(TextReader& file, const std::function<void()>& lineRead = {});

/// The fourteen lines, each ended CR LF; the level in decimal.
std::string FormatUtilityConfig(const UtilityConfig& config);

/// Replaces the file with the formatted settings (the previous file stays
/// until the new one is complete).
void SaveUtilityConfig(const UtilityConfig& config, std::string_view dosPath = "VOSKET.CFG");

}  // namespace vosket
