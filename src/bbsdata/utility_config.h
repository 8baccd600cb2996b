#pragma once

#include <cstdint>
#include <string>

namespace vosket {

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

}  // namespace vosket
