#include "filebase/file_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <span>
#include <vector>

#include "bbsdata/extended_description_record.h"
#include "bbsdata/file_entry_record.h"
#include "output/bulletin_file.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"

namespace vosket {

namespace {

// CP437 block and double-line box characters.
constexpr char kFullBlock = '\xDB';
constexpr char kUpperHalfBlock = '\xDF';
constexpr char kHorizontal = '\xCD';
constexpr std::string_view kVertical = "\xBA";
constexpr std::string_view kLineEnd = "\r\n";

struct BoxCorners {
  std::string_view Left;
  std::string_view Join;
  std::string_view Right;
};
constexpr BoxCorners kTopEdge{"\xC9", "\xCB", "\xBB"};
constexpr BoxCorners kBottomEdge{"\xC8", "\xCA", "\xBC"};

constexpr std::size_t kTitleWidth = 54;
constexpr std::string_view kTitle = "\xDB           Listing of Files on This BBS             \xDB";
static_assert(kTitle.size() == kTitleWidth);

/// The listing's columns as its header shows them, each title padded to its width.
struct ListColumn {
  std::size_t Width;
  std::string_view Title;
};
constexpr ListColumn kColumns[] = {
    {11, "Filename"}, {5, " Size"}, {4, "#DLs"}, {53, "Description"}};

constexpr bool HeaderIs78Wide() {
  std::size_t width = 1;
  for (const ListColumn& column : kColumns) {
    if (column.Title.size() > column.Width) return false;
    width += column.Width + 1;
  }
  return width == 78;
}
static_assert(HeaderIs78Wide());

constexpr std::size_t kRuleWidth = 77;
constexpr std::size_t kFileNameWidth = 12;
constexpr std::size_t kSizeWidth = 4;
constexpr std::size_t kDownloadsWidth = 2;
constexpr std::size_t kExtendedIndent = 24;

/// The listing is formatted in parts of this many entries of one area, side
/// by side, each into a buffer of its own that waits to go to the listing in
/// order: a window of at most two parts for each thread, and never more
/// than the bound, formatted while the window before it is written, so that
/// memory does not grow with the areas' sizes.
constexpr std::size_t kEntriesPerPart = 256;
constexpr std::size_t kMaxPartsAtOnce = 64;

/// A list file's entries as they come from the file, a part at a time.
using EntryBytes = std::span<const std::uint8_t>;

void AppendLine(std::string& text, std::string_view line) {
  text += line;
  text += kLineEnd;
}

/// The number right-aligned in `width` characters, a minimum: a longer one is written whole.
void AppendNumber(std::string& text, std::int64_t value, std::size_t width) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), value);
  const auto length = static_cast<std::size_t>(end.ptr - std::begin(digits));
  if (length < width) text.append(width - length, ' ');
  text.append(std::begin(digits), length);
}

std::string HeaderEdge(const BoxCorners& corners) {
  std::string line(corners.Left);
  bool first = true;
  for (const ListColumn& column : kColumns) {
    if (!first) line += corners.Join;
    first = false;
    line.append(column.Width, kHorizontal);
  }
  return line + std::string(corners.Right);
}

std::string HeaderTitles() {
  std::string line(kVertical);
  for (const ListColumn& column : kColumns) {
    line += column.Title;
    line.append(column.Width - column.Title.size(), ' ');
    line += kVertical;
  }
  return line;
}

/// The column header that every area repeats, its three lines with their ends.
std::string ColumnHeader() {
  std::string text;
  AppendLine(text, HeaderEdge(kTopEdge));
  AppendLine(text, HeaderTitles());
  AppendLine(text, HeaderEdge(kBottomEdge));
  return text;
}

void AppendAreaHeading(std::string& text, std::string_view name, std::string_view columnHeader) {
  text += kLineEnd;
  text += "\xC9";
  text.append(name.size() + 2, kHorizontal);
  AppendLine(text, "\xBB");
  text += kVertical;
  text += ' ';
  text += name;
  text += ' ';
  AppendLine(text, kVertical);
  text += "\xC8";
  text.append(name.size() + 2, kHorizontal);
  AppendLine(text, "\xBC");
  text += columnHeader;
}

/// The widths are minimums: a longer value pushes the rest of the line right.
void AppendEntryLine(std::string& text, EntryBytes entry) {
  const std::string_view fileName = FileEntryName(entry);
  text.append(kFileNameWidth - fileName.size(), ' ');
  text += fileName;
  text += ' ';
  AppendNumber(text, FileEntrySizeK(entry), kSizeWidth);
  text += "k [";
  AppendNumber(text, FileEntryDownloadCount(entry), kDownloadsWidth);
  text += "] ";
  AppendLine(text, FileEntryDescription(entry));
}

void AppendExtendedLines(std::string& text, std::span<const std::uint8_t> record) {
  for (std::size_t line = 0; line < ExtendedDescriptionRecord::kLineCount; ++line) {
    const std::string_view lineText = ExtendedDescriptionLine(record, line);
    if (lineText.empty()) continue;
    text.append(kExtendedIndent, ' ');
    AppendLine(text, lineText);
  }
}

/// The extended records that one part of the entries refers to, read before
/// the part is formatted: each record once, in rising order, the records
/// close together in one read. A read takes in the records between two that
/// the part wants only while at least half of what it reads is wanted, so
/// that EXTENDED.DAT is read at most twice over whatever the order of its
/// records in the lists: once where they rise with the lists, a record at a
/// time where they are in no order.
class ExtendedRecords {
 public:
  /// Reads the records that the entries of `part` refer to, from `file`.
  void Load(const RecordFile& file, std::span<const std::uint8_t> part) {
    wanted_.clear();
    const std::size_t entries = part.size() / FileEntryRecord::kSize;
    placeOfEntry_.assign(entries, kNone);
    for (std::size_t entry = 0; entry < entries; ++entry) {
      const std::int32_t index = FileEntryExtendedIndex(
          part.subspan(entry * FileEntryRecord::kSize, FileEntryRecord::kSize));
      if (index >= 0) wanted_.push_back({static_cast<std::size_t>(index), entry});
    }
    std::sort(wanted_.begin(), wanted_.end(), [](const Wanted& a, const Wanted& b) {
      return a.Record != b.Record ? a.Record < b.Record : a.Entry < b.Entry;
    });
    runs_.clear();
    std::size_t bytes = 0;
    for (std::size_t at = 0; at < wanted_.size();) {
      Run run{wanted_[at].Record, 1, bytes};
      std::size_t used = 1;
      std::size_t next = at + 1;
      for (; next < wanted_.size(); ++next) {
        const std::size_t record = wanted_[next].Record;
        if (record == run.First + run.Count - 1) continue;  // a record two entries share
        if (record - run.First + 1 > 2 * (used + 1)) break;
        run.Count = record - run.First + 1;
        ++used;
      }
      for (; at < next; ++at) {
        placeOfEntry_[wanted_[at].Entry] =
            run.At + (wanted_[at].Record - run.First) * ExtendedDescriptionRecord::kSize;
      }
      bytes += run.Count * ExtendedDescriptionRecord::kSize;
      runs_.push_back(run);
    }
    records_.resize(bytes);
    try {
      for (const Run& run : runs_) {
        file.ReadAt(run.First, std::span(records_).subspan(
                                   run.At, run.Count * ExtendedDescriptionRecord::kSize));
      }
    } catch (const RunError&) {
      // The error that a reading of the entries' records in their order meets first.
      for (std::size_t entry = 0; entry < entries; ++entry) {
        if (placeOfEntry_[entry] == kNone) continue;
        const auto index = static_cast<std::size_t>(FileEntryExtendedIndex(
            part.subspan(entry * FileEntryRecord::kSize, FileEntryRecord::kSize)));
        file.ReadAt(index, std::span(records_).subspan(placeOfEntry_[entry],
                                                       ExtendedDescriptionRecord::kSize));
      }
    }
  }

  /// The record that entry `entry` of the part refers to; empty for none.
  [[nodiscard]] std::span<const std::uint8_t> OfEntry(std::size_t entry) const {
    if (placeOfEntry_[entry] == kNone) return {};
    return std::span(records_).subspan(placeOfEntry_[entry], ExtendedDescriptionRecord::kSize);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Wanted {
    std::size_t Record;
    std::size_t Entry;
  };
  /// Records [First, First + Count), at byte At of records_.
  struct Run {
    std::size_t First;
    std::size_t Count;
    std::size_t At;
  };

  std::vector<Wanted> wanted_;
  std::vector<Run> runs_;
  std::vector<std::uint8_t> records_;
  /// Where each entry's record is in records_, kNone for an entry without one.
  std::vector<std::size_t> placeOfEntry_;
};

void AppendAreaFooter(std::string& text, std::string_view name, std::int64_t files,
                      std::int64_t totalK) {
  AppendLine(text, std::string(kRuleWidth, kHorizontal));
  text += name;
  text += " contains ";
  AppendNumber(text, files, 0);
  text += " files, ";
  AppendNumber(text, totalK, 0);
  AppendLine(text, "k");
  text += kLineEnd;
}

/// An area the configuration names: its list file, open while its parts are
/// formatted, and the totals of the parts written.
struct ListedArea {
  std::string Name;
  std::string ListPath;
  /// None when the list file is not there (the area is left out), or when
  /// opening it failed with Error.
  std::optional<RecordFile> List;
  std::exception_ptr Error;
  std::size_t Entries = 0;
  /// The first entry no part has taken yet, and whether a part has (the
  /// first one writes the area's heading, even for an empty list).
  std::size_t NextEntry = 0;
  bool Started = false;
  // Wider than the BBS's own counters, so that a big area shows its true total.
  std::int64_t Files = 0;
  std::int64_t TotalK = 0;

  /// Whether its footer is in the listing.
  bool Written = false;

  /// True once every entry is in a part, or for an area left out.
  [[nodiscard]] bool Done() const { return (!List && !Error) || (Started && NextEntry == Entries); }
  /// True once every part is written, or for an area left out.
  [[nodiscard]] bool Finished() const { return Written || (!List && !Error); }

  /// Opens the list file for the area's parts. A partial record at its end
  /// is seen before anything of the area is formatted; an error waits in
  /// Error until the parts before the area have been written.
  void Open() {
    try {
      if (!FileExists(ListPath)) return;
      RecordFile list = RecordFile::OpenForReading(ListPath, FileEntryRecord::kSize);
      list.RequireWholeRecords();
      Entries = list.RecordCount();
      List.emplace(std::move(list));
    } catch (const RunError&) {
      Error = std::current_exception();
    }
  }
};

/// Entries [First, First + Count) of an area, formatted into Text.
struct ListingPart {
  ListedArea* Area = nullptr;
  std::size_t First = 0;
  std::size_t Count = 0;
  bool FirstOfArea = false;
  bool LastOfArea = false;
  std::string Text;
  std::int64_t Files = 0;
  std::int64_t TotalK = 0;
};

/// The buffers that one place of the window formats its parts with, kept
/// from one part to the next.
struct PartBuffers {
  std::vector<std::uint8_t> Entries;
  ExtendedRecords Lines;
};

/// The entry lines of one part, each with its extended lines.
void FormatPart(ListingPart& part, const RecordFile& extended, PartBuffers& buffers) {
  part.Text.clear();
  part.Files = 0;
  part.TotalK = 0;
  std::vector<std::uint8_t>& entries = buffers.Entries;
  entries.resize(part.Count * FileEntryRecord::kSize);
  part.Area->List->ReadAt(part.First, entries);
  ExtendedRecords& lines = buffers.Lines;
  lines.Load(extended, entries);
  for (std::size_t at = 0; at < part.Count; ++at) {
    const EntryBytes entry =
        EntryBytes(entries).subspan(at * FileEntryRecord::kSize, FileEntryRecord::kSize);
    AppendEntryLine(part.Text, entry);
    if (const std::span<const std::uint8_t> record = lines.OfEntry(at); !record.empty()) {
      AppendExtendedLines(part.Text, record);
    }
    ++part.Files;
    part.TotalK += FileEntrySizeK(entry);
  }
}

}  // namespace

void WriteFileList(BulletinFile& listing, TextReader& config, const std::string& dataDirectory,
                   const DateTime& today) {
  const std::string extendedPath = dataDirectory + "EXTENDED.DAT";
  // One reader of EXTENDED.DAT for each thread, so that the parts side by
  // side do not wait for each other in the system's reads of one open file;
  // the first is opened before anything is written, the others when a
  // window of parts needs them.
  std::vector<RecordFile> extended;
  extended.push_back(RecordFile::OpenForReading(extendedPath, ExtendedDescriptionRecord::kSize));
  listing.WriteLine("This List Was Generated on " + std::to_string(today.Month) + "/" +
                    std::to_string(today.Day) + "/" + std::to_string(today.Year));
  listing.WriteLine(kFullBlock + std::string(kTitleWidth - 2, kUpperHalfBlock) + kFullBlock);
  listing.WriteLine(kTitle);
  listing.WriteLine(std::string(kTitleWidth, kUpperHalfBlock));

  const std::string columnHeader = ColumnHeader();
  const std::size_t threads = std::max<unsigned>(WorkThreads(), 1);
  const std::size_t window = std::min<std::size_t>(2 * threads, kMaxPartsAtOnce);
  // The areas the configuration names, from the first whose parts are not
  // all written on, opened side by side a window ahead of their parts; each
  // part points to its area.
  std::deque<ListedArea> areas;
  std::size_t planning = 0;
  // Two windows of parts: while one is formatted, the one before it is written.
  std::array<std::vector<ListingPart>, 2> windows{std::vector<ListingPart>(window),
                                                  std::vector<ListingPart>(window)};
  std::array<std::size_t, 2> counts{0, 0};
  std::size_t current = 0;
  std::vector<PartBuffers> buffers(window);
  std::string text;
  const auto writeParts = [&](std::vector<ListingPart>& parts, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) {
      ListingPart& part = parts[at];
      ListedArea& area = *part.Area;
      if (part.FirstOfArea) {
        text.clear();
        AppendAreaHeading(text, area.Name, columnHeader);
        listing.Write(text);
      }
      listing.Write(part.Text);
      area.Files += part.Files;
      area.TotalK += part.TotalK;
      if (part.LastOfArea) {
        text.clear();
        AppendAreaFooter(text, area.Name, area.Files, area.TotalK);
        listing.Write(text);
        area.Written = true;
      }
    }
  };
  while (true) {
    if (areas.size() - planning < window && !config.Eof()) {
      const std::size_t first = areas.size();
      while (areas.size() - first < window && !config.Eof()) {
        ListedArea& area = areas.emplace_back();
        area.Name = config.ReadLine();
        area.ListPath = dataDirectory + config.ReadLine() + ".DIR";
      }
      RunInParallel(areas.size() - first, [&](std::size_t at) { areas[first + at].Open(); });
    }
    std::vector<ListingPart>& parts = windows[current];
    std::size_t planned = 0;
    // An error in opening an area's list comes after the parts before it.
    std::exception_ptr opening;
    while (planned < window && planning < areas.size()) {
      ListedArea& area = areas[planning];
      if (area.Error) {
        opening = area.Error;
        break;
      }
      if (!area.Done()) {
        ListingPart& part = parts[planned++];
        part.Area = &area;
        part.First = area.NextEntry;
        part.Count = std::min(kEntriesPerPart, area.Entries - area.NextEntry);
        part.FirstOfArea = !area.Started;
        area.Started = true;
        area.NextEntry += part.Count;
        part.LastOfArea = area.Done();
      }
      if (area.Done()) ++planning;
    }
    while (extended.size() < std::min(planned, threads)) {
      extended.push_back(
          RecordFile::OpenForReading(extendedPath, ExtendedDescriptionRecord::kSize));
    }
    // The window before is written beside the formatting of this one, as its
    // first part, so that an error in writing it comes first, as on one thread.
    const std::size_t before = counts[1 - current];
    const std::size_t shift = before > 0 ? 1 : 0;
    RunInParallel(shift + planned, [&](std::size_t at) {
      if (at < shift) {
        writeParts(windows[1 - current], before);
        return;
      }
      const std::size_t part = at - shift;
      FormatPart(parts[part], extended[part % extended.size()], buffers[part]);
    });
    counts[1 - current] = 0;
    counts[current] = planned;
    // The areas written whole go, their list files closed.
    for (; planning > 0 && areas.front().Finished(); --planning) {
      if (areas.front().List) areas.front().List->Close();
      areas.pop_front();
    }
    if (opening) {
      writeParts(parts, planned);
      std::rethrow_exception(opening);
    }
    if (planned == 0 && planning == areas.size() && config.Eof()) break;
    current = 1 - current;
  }
  for (RecordFile& reader : extended) reader.Close();
}

void GenerateFileList(Console& screen, const std::string& dataDirectory,
                      std::string_view configPath) {
  TextReader config = TextReader::Open(configPath);
  // A listing of a whole file base runs to megabytes: it goes to its file as it grows.
  BulletinFile listing = BulletinFile::Streamed(config.ReadLine());
  config.SkipLine();
  screen.WriteLine("Writing info to > " + listing.DosPath());
  WriteFileList(listing, config, dataDirectory, Now());
  SaveBulletin(listing);
}

}  // namespace vosket
