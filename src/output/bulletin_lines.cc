#include "output/bulletin_lines.h"

#include "output/bulletin_file.h"

namespace vosket {

std::string ColourPrefix(const UtilityConfig& config) {
  return "|" + config.BackgroundColour + "|" + config.ForegroundColour;
}

void WritePauseLine(BulletinFile& bulletin, const UtilityConfig& config) {
  if (config.PauseFlag == "Y") bulletin.WriteLine(kPauseLine);
}

std::string DateStampLine(const DateTime& date) {
  return "          |16|10   This information is current as of " + std::to_string(date.Month) +
         "/" + std::to_string(date.Day) + "/" + std::to_string(date.Year);
}

void WriteProgressLine(Console& console, int consoleColour, std::string_view dosPath) {
  console.SetColour(consoleColour);
  console.Write("Now Generating > ");
  console.WriteLine(dosPath);
}

}  // namespace vosket
