#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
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

/// A name the BBS can find as a bulletin's base name: 1 to 8 of the
/// characters DOS allows in a file name (A-Z, 0-9 and ! # $ % & ' ( ) - @ ^ _
/// ` { } ~), and no device name, which DOS would open in the file's place.
/// The name is taken as it stands, so lower case does not pass.
bool IsBulletinBaseName(std::string_view name);

/// True for the names DOS keeps for its devices (CON, PRN, AUX, NUL, COM1 to
/// COM9, LPT1 to LPT9, CLOCK$) in any case.
bool IsDeviceName(std::string_view name);

/// The pipe colours a setting may hold, both ends included.
struct ColourRange {
  int Lowest;
  int Highest;
};
inline constexpr ColourRange kForegroundColours{0, 15};
inline constexpr ColourRange kBackgroundColours{16, 23};

/// Exactly two digits whose number lies in `range` ("07", "16").
bool IsPipeColour(std::string_view text, ColourRange range);

/// Why a run refuses a bulletin's base name read from a hand-edited
/// VOSKET.CFG (or CDCFG.VSK): a name the BBS could never open.
enum class BaseNameRefusal {
  None,
  /// No name at all, or a part of it empty (MENUS\): the bulletin would be
  /// ".ASC".
  Empty,
  /// A "..", a leading "\" or "/" or a drive letter: the bulletin would land
  /// outside BulletinDirectory.
  LeavesBulletinDirectory,
  /// CON, PRN, AUX, NUL, COM1-9, LPT1-9 or CLOCK$ (any extension) as a part:
  /// DOS opens the device instead of a file.
  DeviceName,
  /// A control character, a blank or one of " * + , . : ; < = > ? [ ] | in a
  /// part, which DOS does not allow in a name ("/" separates parts, as DOS
  /// takes it).
  ForbiddenCharacter,
};

/// The check of one base name as it is stored. "\" and "/" separate its
/// parts, so a name inside BulletinDirectory, such as MENUS\TOP15, is fine;
/// lower case (which DOS upper-cases) and CP437 letters from 0x80 up are
/// allowed, and a part longer than 8 characters is no refusal (DosBaseName).
BaseNameRefusal RefusedBaseName(std::string_view name);

/// What a run says of a base name it refuses ("leads out of the bulletin
/// directory", "holds \"*\", which DOS does not allow in a name"); empty for
/// a name RefusedBaseName lets through.
std::string BaseNameRefusalText(std::string_view name);

/// The name DOS opens for `name`, as the BBS does: each part cut to its first
/// 8 characters (BULLETINONE is BULLETIN).
std::string DosBaseName(std::string_view name);

/// One of the ten base-name settings: its line of VOSKET.CFG, its default and
/// the command words that write bulletins under it.
struct BaseNameSetting {
  int Line;
  std::string UtilityConfig::*Setting;
  std::string_view Default;
  std::array<std::string_view, 2> Words;

  [[nodiscard]] bool UsedBy(std::string_view upperCasedWord) const {
    return !upperCasedWord.empty() && (upperCasedWord == Words[0] || upperCasedWord == Words[1]);
  }
};

/// The ten base-name settings, lines 3 to 12 in order.
std::span<const BaseNameSetting> BaseNameSettings();

/// Reads the fourteen lines as written (ParseUtilityConfigAsWritten), calling
/// `lineRead` after each, then readies the base names for a run of `words`
/// (UsableUtilityConfig).
UtilityConfig ParseUtilityConfig(TextReader& file, std::span<const std::string> words,
                                 const std::function<void()>& lineRead = {});

/// Reads the fourteen lines in order, calling `lineRead` after each. A missing
/// line is an empty setting (a missing line 2 is 0). Line 2 is its first word
/// after blanks and line ends, the rest of its line skipped; a word that is no
/// security level is RunError 106. The base names are taken as written.
UtilityConfig ParseUtilityConfigAsWritten(TextReader& file,
                                          const std::function<void()>& lineRead = {});

/// The settings as a run of `words` uses them: a base name that one of the
/// words writes under (in any case) and that RefusedBaseName refuses is
/// RunError 3 naming its line, before any word runs; a refused name that no
/// word uses stops nothing. Every base name is then cut as DOS cuts it
/// (DosBaseName).
UtilityConfig UsableUtilityConfig(UtilityConfig config, std::span<const std::string> words);

/// The fourteen lines, each ended CR LF; the level in decimal.
std::string FormatUtilityConfig(const UtilityConfig& config);

/// Replaces the file with the formatted settings (the previous file stays
/// until the new one is complete).
void SaveUtilityConfig(const UtilityConfig& config, std::string_view dosPath = "VOSKET.CFG");

}  // namespace vosket
