#include "filebase/files_online.h"

#include <array>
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
#include "filebase/colour_codes.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/paths/dos_path.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "text/upper_case.h"

namespace vosket {

namespace {

struct OnlineTotals {
  std::int64_t PlacedOnline = 0;
  std::int64_t TakenOffline = 0;
};

/// How many areas have their lists opened and their first entries decided
/// at once, side by side; their marks are then written one area after the
/// other, in area order.
constexpr std::size_t kAreasAtOnce = 16;

/// The most entries of an area whose first entries are decided side by side
/// with other areas'. Deciding lists the area's download directory, which
/// takes memory for each of its files, and the memory a helper took stays
/// with that helper for the next: a larger area is decided on the word's
/// own thread at its turn, and each listing goes once its list is marked,
/// so that memory does not grow with the size of the areas.
constexpr std::size_t kEntriesListedSideBySide = 4096;

/// The entries decided before their marks are written: about a block of
/// the list, so that memory does not grow with it.
constexpr std::size_t kEntriesAtOnce = 448;

/// An entry whose Offline flag is to change, and the value it is to take.
struct Mark {
  std::size_t Entry = 0;
  bool Offline = false;
};

/// One area's list, brought in line with its download directory in place,
/// a block of entries at a time: the marks of a block are decided from its
/// entries as read, then each entry's status byte is read again and written
/// back with only its Offline flag changed, so that whatever the BBS writes
/// meanwhile stays. The entries are those the list held when it was opened;
/// one added since is marked on the next run.
class ListMarking {
 public:
  /// Opens the list; a partial last record is RunError 100 before anything
  /// is written.
  ListMarking(const std::string& listPath, std::string downloadPath)
      : file_(RecordFile::Open(listPath, FileEntryRecord::kSize)),
        downloadPath_(std::move(downloadPath)) {
    file_.RequireWholeRecords();
  }

  /// The entries the list held when it was opened.
  [[nodiscard]] std::size_t Entries() const { return file_.RecordCount(); }

  /// Lists the download directory and decides the marks of the first block.
  void DecideFirstBlock() {
    DecideNextBlock();
    firstDecided_ = true;
  }
  [[nodiscard]] bool FirstBlockDecided() const { return firstDecided_; }

  /// Writes the marks decided, then reads, decides and writes the rest of
  /// the list block by block; the listing of the download directory goes.
  void WriteMarks() {
    WriteDecided();
    while (DecideNextBlock()) WriteDecided();
    downloads_ = DirectorySearch();
  }

  /// Flushes and closes a list that was written to; one that was not is
  /// closed as it goes.
  void Finish() {
    if (!wrote_) return;
    file_.Flush();
    file_.Close();
  }

  [[nodiscard]] const OnlineTotals& Totals() const { return totals_; }
  [[nodiscard]] bool Wrote() const { return wrote_; }

 private:
  /// Decides the marks of the next block of entries; false at the end of the list.
  bool DecideNextBlock() {
    marks_.clear();
    std::array<std::uint8_t, FileEntryRecord::kSize> entry{};
    std::size_t decided = 0;
    for (; decided < kEntriesAtOnce && !file_.Eof(); ++decided) {
      const std::size_t number = file_.Position();
      file_.Read(entry);
      const bool present = downloads_.FileExistsIn(downloadPath_, FileEntryName(entry));
      if (present == FileEntryOffline(entry)) marks_.push_back({number, !present});
    }
    return decided > 0;
  }

  /// Writes each mark decided whose entry does not hold it yet, and counts it.
  void WriteDecided() {
    for (const Mark& mark : marks_) {
      std::uint8_t status = 0;
      const std::span<std::uint8_t> statusByte(&status, 1);
      file_.ReadInRecord(mark.Entry, FileEntryRecord::kStatusOffset, statusByte);
      // Set as wanted meanwhile, by the BBS or another run: nothing to write.
      if (StatusOffline(status) == mark.Offline) continue;
      status = StatusWithOffline(status, mark.Offline);
      file_.WriteInRecord(mark.Entry, FileEntryRecord::kStatusOffset, statusByte);
      wrote_ = true;
      ++(mark.Offline ? totals_.TakenOffline : totals_.PlacedOnline);
    }
    marks_.clear();
  }

  RecordFile file_;
  std::string downloadPath_;
  DirectorySearch downloads_;
  std::vector<Mark> marks_;
  OnlineTotals totals_;
  bool firstDecided_ = false;
  bool wrote_ = false;
};

/// An area of a round: its list being marked, or why it could not be.
struct AreaInRound {
  std::optional<ListMarking> List;
  /// The first error the area met; it stops the run when the area's turn comes.
  std::exception_ptr Failure;
};

/// Runs `step` for the area, keeping the area's first error.
template <typename Step>
void Attempt(AreaInRound& area, Step step) {
  try {
    step();
  } catch (...) {
    if (!area.Failure) area.Failure = std::current_exception();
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
  // Every download drive the run will search is checked before the first
  // list is marked: a drive left unmapped stops the run with the file base whole.
  std::vector<bool> scanned(areas.size(), false);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const FileAreaRecord& area = areas[i];
    scanned[i] = AreaConference(area) == conference &&
                 FileExists(dataDirectory + area.DirFileName() + ".DIR");
    if (scanned[i]) RequireReachableDrive(area.DownloadPath(), "scanning");
  }

  OnlineTotals totals;
  for (std::size_t first = 0; first < areas.size();) {
    // The next areas' lists, opened and their first entries decided side by
    // side; an area whose list an earlier one of them also names waits for
    // the next round, so that it reads the list as that area left it.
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
    std::vector<AreaInRound> marked(round.size());
    // `alone` decides the first entries of a large area too.
    const auto open = [&](std::size_t part, bool alone) {
      AreaInRound& area = marked[part];
      Attempt(area, [&] {
        if (!area.List) area.List.emplace(listPaths[part], areas[round[part]].DownloadPath());
        if (alone || area.List->Entries() <= kEntriesListedSideBySide) {
          area.List->DecideFirstBlock();
        }
      });
    };
    // An area that met a limit of the host beside the others (too many open
    // files, say) is opened again alone, as one area after the other would be.
    const auto again = [&](std::size_t part, bool alone) {
      if (WorkThreads() <= 1 || !marked[part].Failure || !IsHostLimit(marked[part].Failure)) {
        return;
      }
      WaitForWorkBeside();
      marked[part] = AreaInRound{};
      open(part, alone);
    };
    RunInParallel(round.size(), [&](std::size_t part) { open(part, false); });
    for (std::size_t part = 0; part < marked.size(); ++part) again(part, false);
    // The marks are written in area order, up to the first area that failed;
    // the areas after it are left as they are, as one area after the other
    // would have left them.
    std::size_t written = 0;
    for (; written < marked.size() && !marked[written].Failure; ++written) {
      AreaInRound& area = marked[written];
      if (!area.List->FirstBlockDecided()) {
        open(written, true);
        again(written, true);
      }
      if (!area.Failure) Attempt(area, [&] { area.List->WriteMarks(); });
      if (area.Failure) {
        ++written;
        break;
      }
    }
    // The lists written to go to the disk side by side before their areas
    // are shown, also one whose marks stopped on an error.
    RunInParallel(written, [&](std::size_t part) {
      if (marked[part].List) Attempt(marked[part], [&] { marked[part].List->Finish(); });
    });

    std::size_t part = 0;
    for (std::size_t i = first; i < end; ++i) {
      screen.SetColour(colour::kLightBlue);
      screen.Write("Scanning > ");
      screen.SetColour(colour::kLightGreen);
      screen.WriteLine(RemovePipeCodes(areas[i].AreaName()));
      if (!scanned[i]) continue;
      AreaInRound& area = marked[part++];
      if (area.Failure) std::rethrow_exception(area.Failure);
      totals.PlacedOnline += area.List->Totals().PlacedOnline;
      totals.TakenOffline += area.List->Totals().TakenOffline;
    }
    first = end;
  }

  screen.SetColour(colour::kLightCyan);
  screen.WriteLine("The Number of Files places online is > " + std::to_string(totals.PlacedOnline));
  screen.SetColour(colour::kLightRed);
  screen.WriteLine("The Number of Files taken offline is > " + std::to_string(totals.TakenOffline));
}

}  // namespace vosket
