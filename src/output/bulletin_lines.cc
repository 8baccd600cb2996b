#include "output/bulletin_lines.h"

#include "output/bulletin_file.h"
#include "output/twin_screen.h"

namespace vosket {

std::string ColourPrefix(const UtilityConfig& config) {
  return "|" + config.BackgroundColour + "|" + config.ForegroundColour;
}

namespace {

bool Pauses(const UtilityConfig& config) { return config.PauseFlag == "Y"; }

}  // namespace

void WritePauseLine(BulletinFile& bulletin, const UtilityConfig& config) {
  if (Pauses(config)) bulletin.WriteLine(kPauseLine);
}

void WritePauseLine(TwinScreen& screen, const UtilityConfig& config) {
  if (Pauses(config)) screen.Text(kPauseLine).EndLine();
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
