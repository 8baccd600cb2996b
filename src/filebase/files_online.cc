#include "filebase/files_online.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "bbsdata/record_bytes.h"
#include "filebase/colour_codes.h"
#include "filebase/list_file_replacement.h"
#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/parallel_work.h"
#include "platform/upper_case.h"

namespace vosket {

namespace {

struct OnlineTotals {
  std::int64_t PlacedOnline = 0;
  std::int64_t TakenOffline = 0;
};

/// How many areas have their new lists made at once, side by side; their
/// lists are then put in place one after the other, in area order.
constexpr std::size_t kAreasAtOnce = 16;

/// One area's new list: its list file's bytes with each entry's Offline flag
/// in line with the download directory, every other byte as read.
struct MarkedList {
  std::string Bytes;
  /// The new list, written beside the others where it can have no name until
  /// its commit; else the word's thread writes it from Bytes.
  std::optional<AtomicOutputFile> File;
  OnlineTotals Totals;
  /// Why the list could not be made; met when the area's turn comes.
  std::exception_ptr Failure;
};

MarkedList MarkList(const std::string& listPath, const std::string& downloadPath) {
  MarkedList marked;
  marked.Bytes = ReadWholeRecordFile(listPath, FileEntryRecord::kSize);
  const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(marked.Bytes.data()),
                                      marked.Bytes.size());
  DirectorySearch downloads;
  for (std::size_t at = 0; at < bytes.size(); at += FileEntryRecord::kSize) {
    const std::span<std::uint8_t> entry = bytes.subspan(at, FileEntryRecord::kSize);
    const bool present = downloads.FileExistsIn(downloadPath, FileEntryName(entry));
    const bool offline = FileEntryOffline(entry);
    if (present && offline) {
      SetFileEntryOffline(entry, false);
      ++marked.Totals.PlacedOnline;
    } else if (!present && !offline) {
      SetFileEntryOffline(entry, true);
      ++marked.Totals.TakenOffline;
    }
  }
  return marked;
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

  const std::string temporaryList = dataDirectory + "TEMP.DIR";
  OnlineTotals totals;
  for (std::size_t first = 0; first < areas.size();) {
    // The next areas' lists, made side by side; an area whose list an earlier
    // one of them also names waits for the next round, so that it reads the
    // list as that area left it.
    std::vector<std::size_t> round;
    std::vector<std::string> listPaths;
    std::unordered_set<std::string> roundLists;
    std::size_t end = first;
    for (; end < areas.size() && round.size() < kAreasAtOnce; ++end) {
      if (!scanned[end]) continue;
      std::string listPath = dataDirectory + areas[end].DirFileName() + ".DIR";
      if (!roundLists.insert(UpperCase(listPath)).second) break;
      round.push_back(end);
      listPaths.push_back(std::move(listPath));
    }
    std::vector<MarkedList> marked(round.size());
    RunInParallel(round.size(), [&](std::size_t part) {
      try {
        MarkedList& list = marked[part];
        list = MarkList(listPaths[part], areas[round[part]].DownloadPath());
        list.File = AtomicOutputFile::TryCreateNamedAtCommitVia(listPaths[part], temporaryList);
        if (list.File) {
          list.File->Write(list.Bytes);
          list.Bytes = std::string();
        }
      } catch (...) {
        marked[part].Failure = std::current_exception();
      }
    });

    std::size_t part = 0;
    for (std::size_t i = first; i < end; ++i) {
      screen.SetColour(colour::kLightBlue);
      screen.Write("Scanning > ");
      screen.SetColour(colour::kLightGreen);
      screen.WriteLine(RemovePipeCodes(areas[i].AreaName()));
      if (!scanned[i]) continue;
      MarkedList& list = marked[part];
      if (list.Failure) std::rethrow_exception(list.Failure);
      totals.PlacedOnline += list.Totals.PlacedOnline;
      totals.TakenOffline += list.Totals.TakenOffline;
      // Flushed with the word's other lists; each takes TEMP.DIR, then its name, in turn.
      if (list.File) {
        list.File->Commit();
        list.File.reset();
      } else {
        ReplaceListFileAtCommit(listPaths[part], temporaryList, list.Bytes);
        list.Bytes = std::string();
      }
      ++part;
    }
    first = end;
  }

  screen.SetColour(colour::kLightCyan);
  screen.WriteLine("The Number of Files places online is > " + std::to_string(totals.PlacedOnline));
  screen.SetColour(colour::kLightRed);
  screen.WriteLine("The Number of Files taken offline is > " + std::to_string(totals.TakenOffline));
}

}  // namespace vosket
