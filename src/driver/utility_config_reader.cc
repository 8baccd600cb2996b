#include "driver/utility_config_reader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/run_error.h"
#include "platform/text_reader.h"

namespace vosket {

namespace {

constexpr int kHighestLevel = 255;

/// A signed decimal integer, [+-]?[0-9]+, or none. Values too large to matter
/// are held at a bound above kHighestLevel so that nothing overflows.
std::optional<long> ParseDecimal(std::string_view word) {
  std::size_t position = 0;
  bool negative = false;
  if (position < word.size() && (word[position] == '+' || word[position] == '-')) {
    negative = word[position] == '-';
    ++position;
  }
  if (position == word.size()) return std::nullopt;
  long value = 0;
  for (; position < word.size(); ++position) {
    const char c = word[position];
    if (c < '0' || c > '9') return std::nullopt;
    if (value <= kHighestLevel) value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

/// Line 2: the first word after blanks and line ends; the rest of its line is skipped.
std::uint8_t ReadSecurityLevel(TextReader& file) {
  const std::string word = file.ReadWord();
  file.SkipLine();
  if (word.empty()) return 0;
  const std::optional<long> value = ParseDecimal(word);
  if (!value) {
    throw RunError{dos_error::kInvalidNumeric,
                   "reading VOSKET.CFG line 2 (\"" + word + "\" is not a number)",
                   {}};
  }
  // Keeping only the low 8 bits would turn 256 into 0, which leaves out every user.
  if (*value < 0 || *value > kHighestLevel) {
    throw RunError{dos_error::kInvalidNumeric,
                   "reading VOSKET.CFG line 2 (security level " + word + " is outside 0 to 255)",
                   {}};
  }
  return static_cast<std::uint8_t>(*value);
}

}  // namespace

UtilityConfig ReadUtilityConfig(TextReader& file, Console& console) {
  UtilityConfig config;
  std::string UtilityConfig::*const textLines[] = {
      &UtilityConfig::TopPostersBulletin,      &UtilityConfig::TopCallersBulletin,
      &UtilityConfig::TopDownloadersKBulletin, &UtilityConfig::TopDownloadersBulletin,
      &UtilityConfig::TopUploadersKBulletin,   &UtilityConfig::TopUploadersBulletin,
      &UtilityConfig::CallsGraphBulletin,      &UtilityConfig::UsageGraphBulletin,
      &UtilityConfig::PhoneNumbersBulletin,    &UtilityConfig::MaleFemaleBulletin,
      &UtilityConfig::ForegroundColour,        &UtilityConfig::BackgroundColour,
  };
  config.PauseFlag = file.ReadLine();
  console.Write(".");
  config.ExcludedSecurityLevel = ReadSecurityLevel(file);
  console.Write(".");
  for (std::string UtilityConfig::*const line : textLines) {
    config.*line = file.ReadLine();
    console.Write(".");
  }
  return config;
}

}  // namespace vosket
