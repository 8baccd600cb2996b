#include "support/help_screen_text.h"

#include <string_view>

namespace vosket::testing {

namespace {

struct HelpLine {
  int Colour;
  std::string_view Text;  // CP437
};

// The help screen, written out once for every test that expects it.
constexpr HelpLine kHelpLines[] = {
    {14, "Vosket V3.0"},
    {9,
     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"},
    {10, "Enter any combination of One or Multiple Commands"},
    {12, ""},
    {12, "CFG       CONFIGURATION PROGRAM! "},
    {12, "CDCFG     CD UTILITY CONFIGURATION PROGRAM! "},
    {12, ""},
    {15, "USERS  Sorted User List for BBS    CG     Calls/Day Graph"},
    {15, "M      Message Posters Bulletin    C      Callers Bulletin"},
    {15, "DLK    Downloaders (K) Bulletin    DL     Downloaders (#) Bulletin"},
    {15, "ULK    Uploaders (K) Bulletin      UL     Uploaders (#) Bulletin"},
    {15, "PG1    15 Day Usage/Day Graph      PG2    Usage/ 7 Day Graph (3D)"},
    {15, "CDS    CD Online Bulletin Swapper  BDAY   Users With Birthdays"},
    {15, "NUMS   Phone Numbers Bulletin      SEX    Male/Female Bulletin"},
    {11, "FO:{conf}  Turns Files in {conf} Online/Offline - Only One {conf}"},
    {11, "USER -/+  Makes a User Info List (- Alias) or (+ Real Names)"},
    {11, "PH -/+  Makes a Phone # Listing (- Alias) or (+ Real Names)"},
    {11, "SM:{#1},{#2}  Send's User {#1} the {#2} from SM.TXT as a SHORTMSG"},
    {11, "FL:{cfg}  Generates a file list using the file {cfg}"},
    {11, "FD:{path} Updates FD LastCall Info Ex. FD:C:\\FD\\LASTCALL.FD"},
    {11, "YD:{path}-{output} Generates Yesterday's FrontDoor Activity Bulletin"},
    {11, "MOD:{.DIR}  Update KV File Info with the Mod Names in {.DIR}"},
};

}  // namespace

std::string HelpScreenTranscript() {
  std::string transcript = "{CLS}";
  int colour = -1;
  for (const HelpLine& line : kHelpLines) {
    if (line.Colour != colour) {
      colour = line.Colour;
      transcript += "{" + std::to_string(colour) + "}";
    }
    transcript += line.Text;
    transcript += "\n";
  }
  return transcript;
}

std::string HelpScreenText() {
  std::string text;
  for (const HelpLine& line : kHelpLines) {
    for (const char c : line.Text) {
      // The rule is the screen's only character outside ASCII: U+2550.
      if (c == '\xCD') {
        text += "\xE2\x95\x90";
      } else {
        text += c;
      }
    }
    text += "\n";
  }
  return text;
}

}  // namespace vosket::testing
