#include "driver/help_screen.h"

#include <string>
#include <string_view>

#include "driver/program_name.h"
#include "platform/console/console.h"

namespace vosket {

namespace {

struct HelpLine {
  int Colour;
  std::string_view Text;
};

}  // namespace

void ShowHelp(Console& console) {
  // The double rule under the title, CP437 0xCD.
  const std::string rule(60, '\xCD');
  const HelpLine lines[] = {
      {colour::kYellow, kProgramName},
      {colour::kLightBlue, rule},
      {colour::kLightGreen, "Enter any combination of One or Multiple Commands"},
      {colour::kLightRed, ""},
      {colour::kLightRed, "CFG       CONFIGURATION PROGRAM! "},
      {colour::kLightRed, "CDCFG     CD UTILITY CONFIGURATION PROGRAM! "},
      {colour::kLightRed, ""},
      {colour::kWhite, "USERS  Sorted User List for BBS    CG     Calls/Day Graph"},
      {colour::kWhite, "M      Message Posters Bulletin    C      Callers Bulletin"},
      {colour::kWhite, "DLK    Downloaders (K) Bulletin    DL     Downloaders (#) Bulletin"},
      {colour::kWhite, "ULK    Uploaders (K) Bulletin      UL     Uploaders (#) Bulletin"},
      {colour::kWhite, "PG1    15 Day Usage/Day Graph      PG2    Usage/ 7 Day Graph (3D)"},
      {colour::kWhite, "CDS    CD Online Bulletin Swapper  BDAY   Users With Birthdays"},
      {colour::kWhite, "NUMS   Phone Numbers Bulletin      SEX    Male/Female Bulletin"},
      {colour::kLightCyan, "FO:{conf}  Turns Files in {conf} Online/Offline - Only One {conf}"},
      {colour::kLightCyan, "USER -/+  Makes a User Info List (- Alias) or (+ Real Names)"},
      {colour::kLightCyan, "PH -/+  Makes a Phone # Listing (- Alias) or (+ Real Names)"},
      {colour::kLightCyan, "SM:{#1},{#2}  Send's User {#1} the {#2} from SM.TXT as a SHORTMSG"},
      {colour::kLightCyan, "FL:{cfg}  Generates a file list using the file {cfg}"},
      {colour::kLightCyan, "FD:{path} Updates FD LastCall Info Ex. FD:C:\\FD\\LASTCALL.FD"},
      {colour::kLightCyan, "YD:{path}-{output} Generates Yesterday's FrontDoor Activity Bulletin"},
      {colour::kLightCyan, "MOD:{.DIR}  Update KV File Info with the Mod Names in {.DIR}"},
  };
  console.ClearScreen();
  int current = -1;
  for (const HelpLine& line : lines) {
    // One colour change at the start of each group of lines.
    if (line.Colour != current) {
      current = line.Colour;
      console.SetColour(current);
    }
    console.WriteLine(line.Text);
  }
}

}  // namespace vosket
