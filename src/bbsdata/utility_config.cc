#include "bbsdata/utility_config.h"

#include <cstddef>

#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/text_reader.h"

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

namespace vosket {

namespace {

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

/// DOS opens these devices for any file whose name part they are.
bool IsDeviceName(std::string_view component) {
  std::string name(component.substr(0, component.find('.')));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CLOCK$") {
    return true;
  }
  return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

}  // namespace

BaseNameRefusal RefusedBaseName(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') return BaseNameRefusal::LeavesBulletinDirectory;
  if (!name.empty() && IsPathSeparator(name.front())) {
    return BaseNameRefusal::LeavesBulletinDirectory;
  }
  std::size_t start = 0;
  bool device = false;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsPathSeparator(name[end])) ++end;
    const std::string_view component = name.substr(start, end - start);
    if (component == "..") return BaseNameRefusal::LeavesBulletinDirectory;
    device = IsDeviceName(component);
    start = end + 1;
  }
  return device ? BaseNameRefusal::DeviceName : BaseNameRefusal::None;
}

}  // namespace vosket
