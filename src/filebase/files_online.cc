#include "filebase/files_online.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "bbsdata/record_bytes.h"
#include "filebase/colour_codes.h"
#include "filebase/list_file_replacement.h"
#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace vosket {

namespace {

struct OnlineTotals {
  std::int64_t PlacedOnline = 0;
  std::int64_t TakenOffline = 0;
};

/// Marks each entry by whether its file is in the download directory.
void MarkEntries(std::vector<FileEntryRecord>& entries, const std::string& downloadPath,
                 OnlineTotals& totals) {
  DirectorySearch downloads;
  for (FileEntryRecord& entry : entries) {
    const bool present = downloads.FileExists(downloadPath + entry.FileName());
    if (present && entry.Offline()) {
      entry.SetOffline(false);
      ++totals.PlacedOnline;
    } else if (!present && !entry.Offline()) {
      entry.SetOffline(true);
      ++totals.TakenOffline;
    }
  }
}

}  // namespace

std::string AreaConference(const FileAreaRecord& area) {
  const std::string positions = area.AreaAcsPositions();
  std::string conference;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    if (positions[i] == 'C' || positions[i] == 'c') conference.assign(1, positions[i + 1]);
  }
  return UpperCase(conference);
}

void MarkFilesOnline(Console& screen, const std::string& dataDirectory,
                     std::string_view conference) {
  screen.ClearScreen();
  screen.SetColour(colour::kRed);
  screen.WriteLine("Please Make a Backup of ALL  *.DIR records before Running!");
  screen.WriteLine();
  screen.WriteLine("Do not interrupt processing, this may cause data loss if");
  screen.WriteLine("it happens while writing to a .DAT file!");
  if (screen.ShowsOnTerminal()) screen.Wait(kWarningPause);

  const std::vector<FileAreaRecord> areas = ReadFileAreas(dataDirectory + "FBASES.DAT");
  // Every download drive the run will search is checked before the first list
  // is replaced: a drive left unmapped stops the run with the file base whole.
  std::vector<bool> scanned(areas.size(), false);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const FileAreaRecord& area = areas[i];
    scanned[i] = AreaConference(area) == conference &&
                 FileExists(dataDirectory + area.DirFileName() + ".DIR");
    if (scanned[i]) RequireReachableDrive(area.DownloadPath(), "scanning");
  }

  OnlineTotals totals;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const FileAreaRecord& area = areas[i];
    screen.SetColour(colour::kLightBlue);
    screen.Write("Scanning > ");
    screen.SetColour(colour::kLightGreen);
    screen.WriteLine(RemovePipeCodes(area.AreaName()));

    if (!scanned[i]) continue;
    const std::string listPath = dataDirectory + area.DirFileName() + ".DIR";
    std::vector<FileEntryRecord> entries = ReadFileEntries(listPath);
    MarkEntries(entries, area.DownloadPath(), totals);
    // Flushed with the word's other lists; each takes TEMP.DIR, then its name, in turn.
    ReplaceListFileAtCommit(listPath, dataDirectory + "TEMP.DIR", entries);
  }

  screen.SetColour(colour::kLightCyan);
  screen.WriteLine("The Number of Files places online is > " + std::to_string(totals.PlacedOnline));
  screen.SetColour(colour::kLightRed);
  screen.WriteLine("The Number of Files taken offline is > " + std::to_string(totals.TakenOffline));
}

}  // namespace vosket
