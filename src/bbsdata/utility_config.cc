#include "bbsdata/utility_config.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "platform/process/run_error.h"
#include "text/upper_case.h"

namespace vosket {

namespace {

constexpr long kHighestLevel = 255;

/// Lines 3 to 14 in file order, each a text setting.
constexpr std::string UtilityConfig::*kTextLines[] = {
    &UtilityConfig::TopPostersBulletin,      &UtilityConfig::TopCallersBulletin,
    &UtilityConfig::TopDownloadersKBulletin, &UtilityConfig::TopDownloadersBulletin,
    &UtilityConfig::TopUploadersKBulletin,   &UtilityConfig::TopUploadersBulletin,
    &UtilityConfig::CallsGraphBulletin,      &UtilityConfig::UsageGraphBulletin,
    &UtilityConfig::PhoneNumbersBulletin,    &UtilityConfig::MaleFemaleBulletin,
    &UtilityConfig::ForegroundColour,        &UtilityConfig::BackgroundColour,
};

/// The base names in file order, lines 3 to 12, with the words that use them.
constexpr BaseNameSetting kBaseNames[] = {
    {3, &UtilityConfig::TopPostersBulletin, "BULLET1", {"M"}},
    {4, &UtilityConfig::TopCallersBulletin, "BULLET2", {"C"}},
    {5, &UtilityConfig::TopDownloadersKBulletin, "BULLET3", {"DLK"}},
    {6, &UtilityConfig::TopDownloadersBulletin, "BULLET4", {"DL"}},
    {7, &UtilityConfig::TopUploadersKBulletin, "BULLET5", {"ULK"}},
    {8, &UtilityConfig::TopUploadersBulletin, "BULLET6", {"UL"}},
    {9, &UtilityConfig::CallsGraphBulletin, "BULLET7", {"CG"}},
    {10, &UtilityConfig::UsageGraphBulletin, "BULLET8", {"PG1", "PG2"}},
    {11, &UtilityConfig::PhoneNumbersBulletin, "BULLET9", {"NUMS"}},
    {12, &UtilityConfig::MaleFemaleBulletin, "BULLETA", {"SEX"}},
};

constexpr std::size_t kLongestBaseName = 8;
constexpr std::string_view kNamePunctuation = "!#$%&'()-@^_`{}~";
constexpr std::string_view kDeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
constexpr std::string_view kNumberedDevices[] = {"COM", "LPT"};
/// DOS takes none of these in a name, nor a control character or a blank.
constexpr std::string_view kForbiddenInNames = "\"*+,.:;<=>?[]|";

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kNamePunctuation.find(c) != std::string_view::npos;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

/// A character DOS does not allow in a part of a name.
bool IsForbiddenInPart(char c) {
  return !IsSeparator(c) && (static_cast<unsigned char>(c) <= ' ' ||
                             kForbiddenInNames.find(c) != std::string_view::npos);
}

/// The parts of a name between its separators, empty ones included.
std::vector<std::string_view> NameParts(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    parts.push_back(name.substr(start, end - start));
    if (end == name.size()) return parts;
    start = end + 1;
  }
}

void AddLine(std::string& file, std::string_view line) {
  file += line;
  file += "\r\n";
}

}  // namespace

UtilityConfig DefaultUtilityConfig() {
  UtilityConfig config;
  for (const BaseNameSetting& name : kBaseNames) config.*name.Setting = name.Default;
  return config;
}

bool IsDeviceName(std::string_view name) {
  const std::string upper = UpperCase(name);
  if (std::find(std::begin(kDeviceNames), std::end(kDeviceNames), upper) !=
      std::end(kDeviceNames)) {
    return true;
  }
  return upper.size() == 4 && upper[3] >= '1' && upper[3] <= '9' &&
         std::find(std::begin(kNumberedDevices), std::end(kNumberedDevices),
                   std::string_view(upper).substr(0, 3)) != std::end(kNumberedDevices);
}

BaseNameRefusal RefusedBaseName(std::string_view name) {
  if (name.empty()) return BaseNameRefusal::Empty;
  const bool drive = name.size() >= 2 && name[1] == ':';
  if (drive || IsSeparator(name.front())) return BaseNameRefusal::LeavesBulletinDirectory;
  const std::vector<std::string_view> parts = NameParts(name);
  if (std::find(parts.begin(), parts.end(), "..") != parts.end()) {
    return BaseNameRefusal::LeavesBulletinDirectory;
  }
  if (std::find(parts.begin(), parts.end(), "") != parts.end()) return BaseNameRefusal::Empty;
  // DOS opens the device for any file whose name part it is.
  for (const std::string_view part : parts) {
    if (IsDeviceName(part.substr(0, part.find('.')))) return BaseNameRefusal::DeviceName;
  }
  return std::any_of(name.begin(), name.end(), IsForbiddenInPart)
             ? BaseNameRefusal::ForbiddenCharacter
             : BaseNameRefusal::None;
}

std::string BaseNameRefusalText(std::string_view name) {
  switch (RefusedBaseName(name)) {
    case BaseNameRefusal::Empty:
      return name.empty() ? "is empty" : "has an empty part";
    case BaseNameRefusal::LeavesBulletinDirectory:
      return "leads out of the bulletin directory";
    case BaseNameRefusal::DeviceName:
      return "is a device name";
    case BaseNameRefusal::ForbiddenCharacter:
      break;
    case BaseNameRefusal::None:
      return {};
  }
  const char c = *std::find_if(name.begin(), name.end(), IsForbiddenInPart);
  std::string what;
  if (c == ' ') {
    what = "a blank";
  } else if (static_cast<unsigned char>(c) < ' ') {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    what = "the control character 0x";
    what += kHex[static_cast<unsigned char>(c) >> 4U];
    what += kHex[static_cast<unsigned char>(c) & 0xFU];
  } else {
    what = "\"" + std::string(1, c) + "\"";
  }
  return "holds " + what + ", which DOS does not allow in a name";
}

std::string DosBaseName(std::string_view name) {
  std::string cut;
  std::size_t partLength = 0;
  for (const char c : name) {
    partLength = IsSeparator(c) ? 0 : partLength + 1;
    if (partLength <= kLongestBaseName) cut += c;
  }
  return cut;
}

std::span<const BaseNameSetting> BaseNameSettings() { return kBaseNames; }

bool IsBulletinBaseName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestBaseName &&
         std::all_of(name.begin(), name.end(), IsNameCharacter) && !IsDeviceName(name);
}

bool IsPipeColour(std::string_view text, ColourRange range) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return false;
  }
  const int number = (text[0] - '0') * 10 + (text[1] - '0');
  return number >= range.Lowest && number <= range.Highest;
}

LevelReading ReadSecurityLevel(std::string_view text) {
  std::size_t position = 0;
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  if (position == text.size()) return {0, LevelProblem::NotANumber};
  // Values too large to matter are held just above the highest level, so
  // that nothing overflows.
  long value = 0;
  for (; position < text.size(); ++position) {
    const char c = text[position];
    if (c < '0' || c > '9') return {0, LevelProblem::NotANumber};
    if (value <= kHighestLevel) value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  // Keeping only the low 8 bits would turn 256 into 0, which leaves out every user.
  if (value < 0 || value > kHighestLevel) return {0, LevelProblem::OutsideRange};
  return {static_cast<std::uint8_t>(value), LevelProblem::None};
}

UtilityConfig ParseUtilityConfig(TextReader& file, std::span<const std::string> words,
                                 const std::function<void()>& lineRead) {
  return UsableUtilityConfig(ParseUtilityConfigAsWritten(file, lineRead), words);
}

UtilityConfig ParseUtilityConfigAsWritten(TextReader& file, const std::function<void()>& lineRead) {
  const auto done = [&lineRead] {
    if (lineRead) lineRead();
  };
  UtilityConfig config;
  config.PauseFlag = file.ReadLine();
  done();

  const std::string word = file.ReadWord();
  file.SkipLine();
  if (!word.empty()) {
    const LevelReading level = ReadSecurityLevel(word);
    if (level.Problem == LevelProblem::NotANumber) {
      throw RunError{dos_error::kInvalidNumeric,
                     "reading VOSKET.CFG line 2 (\"" + word + "\" is not a number)",
                     {}};
    }
    if (level.Problem == LevelProblem::OutsideRange) {
      throw RunError{dos_error::kInvalidNumeric,
                     "reading VOSKET.CFG line 2 (security level " + word + " is outside 0 to 255)",
                     {}};
    }
    config.ExcludedSecurityLevel = level.Level;
  }
  done();

  for (std::string UtilityConfig::*const line : kTextLines) {
    config.*line = file.ReadLine();
    done();
  }
  return config;
}

UtilityConfig UsableUtilityConfig(UtilityConfig config, std::span<const std::string> words) {
  for (const BaseNameSetting& setting : kBaseNames) {
    std::string& name = config.*setting.Setting;
    const bool used = std::any_of(words.begin(), words.end(), [&setting](const std::string& word) {
      return setting.UsedBy(UpperCase(word));
    });
    if (used && RefusedBaseName(name) != BaseNameRefusal::None) {
      throw RunError{dos_error::kPathNotFound,
                     "reading VOSKET.CFG line " + std::to_string(setting.Line) + " (\"" + name +
                         "\" " + BaseNameRefusalText(name) + ")",
                     {}};
    }
    name = DosBaseName(name);
  }
  return config;
}

std::string FormatUtilityConfig(const UtilityConfig& config) {
  std::string file;
  AddLine(file, config.PauseFlag);
  AddLine(file, std::to_string(config.ExcludedSecurityLevel));
  for (std::string UtilityConfig::*const line : kTextLines) AddLine(file, config.*line);
  return file;
}

void SaveUtilityConfig(const UtilityConfig& config, std::string_view dosPath) {
  ReplaceFile(dosPath, FormatUtilityConfig(config));
}

}  // namespace vosket
