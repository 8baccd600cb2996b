#include "bbsdata/utility_config.h"

#include <algorithm>
#include <cstddef>

#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/text_reader.h"
#include "platform/upper_case.h"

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

struct DefaultName {
  std::string UtilityConfig::*Setting;
  std::string_view Name;
};

/// The base names in file order, lines 3 to 12.
constexpr DefaultName kDefaultNames[] = {
    {&UtilityConfig::TopPostersBulletin, "BULLET1"},
    {&UtilityConfig::TopCallersBulletin, "BULLET2"},
    {&UtilityConfig::TopDownloadersKBulletin, "BULLET3"},
    {&UtilityConfig::TopDownloadersBulletin, "BULLET4"},
    {&UtilityConfig::TopUploadersKBulletin, "BULLET5"},
    {&UtilityConfig::TopUploadersBulletin, "BULLET6"},
    {&UtilityConfig::CallsGraphBulletin, "BULLET7"},
    {&UtilityConfig::UsageGraphBulletin, "BULLET8"},
    {&UtilityConfig::PhoneNumbersBulletin, "BULLET9"},
    {&UtilityConfig::MaleFemaleBulletin, "BULLETA"},
};

constexpr std::size_t kLongestBaseName = 8;
constexpr std::string_view kNamePunctuation = "!#$%&'()-@^_`{}~";
constexpr std::string_view kDeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
constexpr std::string_view kNumberedDevices[] = {"COM", "LPT"};
/// VOSKET.CFG's line of the first base name.
constexpr int kFirstNameLine = 3;

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kNamePunctuation.find(c) != std::string_view::npos;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

/// What the run says of a base name it refuses, or nothing when it can be used.
std::string_view RefusalText(std::string_view name) {
  switch (RefusedBaseName(name)) {
    case BaseNameRefusal::LeavesBulletinDirectory:
      return "leads out of the bulletin directory";
    case BaseNameRefusal::DeviceName:
      return "is a device name";
    case BaseNameRefusal::None:
      break;
  }
  return {};
}

void AddLine(std::string& file, std::string_view line) {
  file += line;
  file += "\r\n";
}

}  // namespace

UtilityConfig DefaultUtilityConfig() {
  UtilityConfig config;
  for (const DefaultName& name : kDefaultNames) config.*name.Setting = name.Name;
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
  const bool drive = name.size() >= 2 && name[1] == ':';
  if (drive || (!name.empty() && IsSeparator(name.front()))) {
    return BaseNameRefusal::LeavesBulletinDirectory;
  }
  std::size_t start = 0;
  std::string_view last;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    last = name.substr(start, end - start);
    if (last == "..") return BaseNameRefusal::LeavesBulletinDirectory;
    start = end + 1;
  }
  // DOS opens the device for any file whose name part it is.
  return IsDeviceName(last.substr(0, last.find('.'))) ? BaseNameRefusal::DeviceName
                                                      : BaseNameRefusal::None;
}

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

UtilityConfig ParseUtilityConfig(TextReader& file, const std::function<void()>& lineRead) {
  UtilityConfig config = ParseUtilityConfigAsWritten(file, lineRead);
  RefuseUnusableBaseNames(config);
  return config;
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

void RefuseUnusableBaseNames(const UtilityConfig& config) {
  int lineNumber = kFirstNameLine;
  for (const DefaultName& name : kDefaultNames) {
    const std::string& baseName = config.*name.Setting;
    const std::string_view refusal = RefusalText(baseName);
    if (!refusal.empty()) {
      throw RunError{dos_error::kPathNotFound,
                     "reading VOSKET.CFG line " + std::to_string(lineNumber) + " (\"" + baseName +
                         "\" " + std::string(refusal) + ")",
                     {}};
    }
    ++lineNumber;
  }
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
