#include "filebase/file_list.h"

#include <cstdint>
#include <vector>

#include "bbsdata/extended_description_record.h"
#include "bbsdata/file_entry_record.h"
#include "output/bulletin_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/text_reader.h"

namespace vosket {

namespace {

// CP437 block and double-line box characters.
constexpr char kFullBlock = '\xDB';
constexpr char kUpperHalfBlock = '\xDF';
constexpr char kHorizontal = '\xCD';
constexpr std::string_view kVertical = "\xBA";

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
constexpr int kFileNameWidth = 12;
constexpr int kSizeWidth = 4;
constexpr int kDownloadsWidth = 2;
constexpr std::size_t kExtendedIndent = 24;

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

void WriteAreaHeading(BulletinFile& listing, const std::string& name) {
  listing.WriteLine();
  const std::string edge(name.size() + 2, kHorizontal);
  listing.WriteLine("\xC9" + edge + "\xBB");
  listing.WriteLine(std::string(kVertical) + " " + name + " " + std::string(kVertical));
  listing.WriteLine("\xC8" + edge + "\xBC");
  listing.WriteLine(HeaderEdge(kTopEdge));
  listing.WriteLine(HeaderTitles());
  listing.WriteLine(HeaderEdge(kBottomEdge));
}

/// The widths are minimums: a longer value pushes the rest of the line right.
void WriteEntryLine(BulletinFile& listing, const FileEntryRecord& entry) {
  const std::string fileName = entry.FileName();
  if (fileName.size() < kFileNameWidth)
    listing.Write(std::string(kFileNameWidth - fileName.size(), ' '));
  listing.Write(fileName);
  listing.Write(" ");
  listing.WriteNumber(entry.SizeK(), kSizeWidth);
  listing.Write("k [");
  listing.WriteNumber(entry.DownloadCount(), kDownloadsWidth);
  listing.Write("] ");
  listing.WriteLine(entry.Description());
}

void WriteExtendedLines(BulletinFile& listing, RecordFile& extended, std::int32_t index) {
  extended.Seek(static_cast<std::size_t>(index));
  ExtendedDescriptionRecord record;
  extended.Read(record.Raw);
  for (std::size_t line = 0; line < ExtendedDescriptionRecord::kLineCount; ++line) {
    const std::string text = record.Line(line);
    if (!text.empty()) listing.WriteLine(std::string(kExtendedIndent, ' ') + text);
  }
}

void WriteArea(BulletinFile& listing, RecordFile& extended, const std::string& name,
               const std::vector<FileEntryRecord>& entries) {
  WriteAreaHeading(listing, name);
  // Wider than the BBS's own counters, so that a big area shows its true total.
  std::int64_t files = 0;
  std::int64_t totalK = 0;
  for (const FileEntryRecord& entry : entries) {
    WriteEntryLine(listing, entry);
    if (entry.ExtendedIndex() >= 0) WriteExtendedLines(listing, extended, entry.ExtendedIndex());
    ++files;
    totalK += entry.SizeK();
  }
  listing.WriteLine(std::string(kRuleWidth, kHorizontal));
  listing.WriteLine(name + " contains " + std::to_string(files) + " files, " +
                    std::to_string(totalK) + "k");
  listing.WriteLine();
}

}  // namespace

void WriteFileList(BulletinFile& listing, TextReader& config, const std::string& dataDirectory,
                   const DateTime& today) {
  RecordFile extended =
      RecordFile::OpenForReading(dataDirectory + "EXTENDED.DAT", ExtendedDescriptionRecord::kSize);
  listing.WriteLine("This List Was Generated on " + std::to_string(today.Month) + "/" +
                    std::to_string(today.Day) + "/" + std::to_string(today.Year));
  listing.WriteLine(kFullBlock + std::string(kTitleWidth - 2, kUpperHalfBlock) + kFullBlock);
  listing.WriteLine(kTitle);
  listing.WriteLine(std::string(kTitleWidth, kUpperHalfBlock));

  while (!config.Eof()) {
    const std::string name = config.ReadLine();
    const std::string listPath = dataDirectory + config.ReadLine() + ".DIR";
    if (!FileExists(listPath)) continue;
    WriteArea(listing, extended, name, ReadFileEntries(listPath));
  }
  extended.Close();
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
