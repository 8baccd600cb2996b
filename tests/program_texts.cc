#include "program_run.h"

namespace vosket::testing {

std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::string Repeated(const std::string& text, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

std::string HelpScreenText() {
  return "Vosket V3.0\n" + Repeated("\xE2\x95\x90", 60) +
         "\n"
         "Enter any combination of One or Multiple Commands\n"
         "\n"
         "CFG       CONFIGURATION PROGRAM! \n"
         "CDCFG     CD UTILITY CONFIGURATION PROGRAM! \n"
         "\n"
         "USERS  Sorted User List for BBS    CG     Calls/Day Graph\n"
         "M      Message Posters Bulletin    C      Callers Bulletin\n"
         "DLK    Downloaders (K) Bulletin    DL     Downloaders (#) Bulletin\n"
         "ULK    Uploaders (K) Bulletin      UL     Uploaders (#) Bulletin\n"
         "PG1    15 Day Usage/Day Graph      PG2    Usage/ 7 Day Graph (3D)\n"
         "CDS    CD Online Bulletin Swapper  BDAY   Users With Birthdays\n"
         "NUMS   Phone Numbers Bulletin      SEX    Male/Female Bulletin\n"
         "FO:{conf}  Turns Files in {conf} Online/Offline - Only One {conf}\n"
         "USER -/+  Makes a User Info List (- Alias) or (+ Real Names)\n"
         "PH -/+  Makes a Phone # Listing (- Alias) or (+ Real Names)\n"
         "SM:{#1},{#2}  Send's User {#1} the {#2} from SM.TXT as a SHORTMSG\n"
         "FL:{cfg}  Generates a file list using the file {cfg}\n"
         "FD:{path} Updates FD LastCall Info Ex. FD:C:\\FD\\LASTCALL.FD\n"
         "YD:{path}-{output} Generates Yesterday's FrontDoor Activity Bulletin\n"
         "MOD:{.DIR}  Update KV File Info with the Mod Names in {.DIR}\n";
}

}  // namespace vosket::testing
