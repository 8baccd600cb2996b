#include "filebase/file_list_setup.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/main_config_record.h"
#include "bbsdata/record_bytes.h"
#include "filebase/colour_codes.h"
#include "platform/console/console.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

void AddLine(std::string& file, std::string_view line) {
  file += line;
  file += "\r\n";
}

/// FL:{cfg} is one word of the command line, which blanks end.
bool NamesOneWord(std::string_view answer) {
  return !answer.empty() && answer.find_first_of(" \t") == std::string_view::npos;
}

/// Asks until the name is one that FL:{cfg} can give; folders, a drive and
/// long names are all fine.
std::string AskConfigurationName(Console& screen) {
  while (true) {
    screen.SetColour(colour::kYellow);
    std::string answer = screen.ReadLine();
    if (NamesOneWord(answer)) return answer;
    screen.SetColour(colour::kRed);
    screen.WriteLine("Please enter a name with no blanks, such as ALLFILE.CFG!");
  }
}

/// "y", "Y", "Yes" include the area; Enter alone and anything else leave it out.
bool Included(const std::string& answer) {
  return !answer.empty() && UpperCase(answer.substr(0, 1)) == "Y";
}

}  // namespace

void SetUpFileList(Console& screen) {
  screen.ClearScreen();
  const std::string dataDirectory = ReadMainConfig("korvanta.dat").DataDirectory();
  const std::vector<FileAreaRecord> areas = ReadFileAreas(dataDirectory + "FBASES.DAT");

  screen.SetColour(colour::kLightBlue);
  screen.WriteLine();
  screen.WriteLine("What name do you wish to give this CFG file? (EX: ALLFILE.CFG)");
  const std::string configPath = AskConfigurationName(screen);

  screen.WriteLine();
  screen.SetColour(colour::kLightBlue);
  screen.WriteLine("What output file(include path if desired) do wish this CFG file to create?");
  screen.WriteLine("(EX: C:\\TEXT\\ALLFILE.LST)");
  screen.SetColour(colour::kYellow);
  const std::string listingPath = screen.ReadLine();
  if (listingPath.empty()) {
    screen.SetColour(colour::kRed);
    screen.WriteLine("No output file name given, nothing written!");
    return;
  }

  // Created now, so that a path that cannot be written stops the set-up
  // before the questions; the previous configuration stays until the new
  // one is complete.
  AtomicOutputFile config = AtomicOutputFile::Create(configPath);
  std::string lines;
  AddLine(lines, listingPath);
  AddLine(lines, "");
  screen.SetColour(colour::kMagenta);
  std::size_t included = 0;
  for (const FileAreaRecord& area : areas) {
    screen.ClearScreen();
    const std::string name = RemoveCaretCodes(RemovePipeCodes(area.AreaName()));
    screen.WriteLine("AreaName : " + name);
    screen.WriteLine("FileName : " + area.DirFileName());
    screen.WriteLine("ACS      : " + area.AreaAcs());
    screen.WriteLine();
    screen.Write("Do you wish to include this in the list (Y/N) <N> ? ");
    if (Included(screen.ReadLine())) {
      AddLine(lines, name);
      AddLine(lines, area.DirFileName());
      ++included;
    }
  }
  config.Write(lines);
  config.Commit();
  screen.SetColour(colour::kLightGreen);
  screen.WriteLine("Wrote " + configPath + " with " + std::to_string(included) +
                   (included == 1 ? " area" : " areas") + "; VOSKET FL:" + configPath + " writes " +
                   listingPath);
}

}  // namespace vosket
