#include "filebase/file_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bbsdata/extended_description_record.h"
#include "bbsdata/file_entry_record.h"
#include "output/bulletin_file.h"
#include "platform/files/text_reader.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "support/file_base_records.h"
#include "support/io_counts.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::MakeEntry;
using testing::MakeExtended;
using testing::RecordFileBytes;

const DateTime kToday{.Year = 2025, .Month = 3, .Day = 7};

std::string Line(const std::string& text) { return text + "\r\n"; }
std::string Rule(char c, std::size_t count) { return std::string(count, c); }

const std::string kHeading =
    Line("This List Was Generated on 3/7/2025") + Line("\xDB" + Rule('\xDF', 52) + "\xDB") +
    Line("\xDB           Listing of Files on This BBS             \xDB") + Line(Rule('\xDF', 54));

const std::string kColumnHeader =
    Line("\xC9" + Rule('\xCD', 11) + "\xCB" + Rule('\xCD', 5) + "\xCB" + Rule('\xCD', 4) + "\xCB" +
         Rule('\xCD', 53) + "\xBB") +
    Line(
        "\xBA"
        "Filename   \xBA Size\xBA#DLs\xBA"
        "Description" +
        std::string(42, ' ') + "\xBA") +
    Line("\xC8" + Rule('\xCD', 11) + "\xCA" + Rule('\xCD', 5) + "\xCA" + Rule('\xCD', 4) + "\xCA" +
         Rule('\xCD', 53) + "\xBC");

/// The heading box and column header of an area.
std::string AreaBox(const std::string& name) {
  return Line("") + Line("\xC9" + Rule('\xCD', name.size() + 2) + "\xBB") +
         Line("\xBA " + name + " \xBA") + Line("\xC8" + Rule('\xCD', name.size() + 2) + "\xBC") +
         kColumnHeader;
}

const std::string kAreaRule = Line(Rule('\xCD', 77));

class FileList : public ::testing::Test {
 protected:
  FileList() {
    dir_.WriteFile("DATA/EXTENDED.DAT",
                   RecordFileBytes<ExtendedDescriptionRecord>(
                       {MakeExtended("First extra line", "", "Third extra line"),
                        MakeExtended("", "", "", "")}));
    dir_.WriteFile("DATA/UTILS.DIR",
                   RecordFileBytes<FileEntryRecord>(
                       {MakeEntry({.FileName = "PKZIP   .EXE",
                                   .Description = "Archiver",
                                   .SizeK = 7,
                                   .DownloadCount = 3}),
                        MakeEntry({.FileName = "POPULAR .ZIP",
                                   .Description = "Everyone wants it",
                                   .SizeK = 120,
                                   .DownloadCount = 150,
                                   .ExtendedIndex = 0}),
                        MakeEntry({.FileName = "TINY.TXT", .ExtendedIndex = 1, .Offline = true})}));
    dir_.WriteFile("DATA/EMPTY.DIR", "");
  }

  static std::string Write(const std::string& areaLines) {
    TextReader config(areaLines);
    BulletinFile listing("TEXT\\ALLFILE.LST");
    WriteFileList(listing, config, "DATA\\", kToday);
    return listing.Bytes();
  }

  testing::TempDirectory dir_{true};
};

TEST_F(FileList, ListsTheChosenAreasByteForByte) {
  EXPECT_EQ(Write("Utilities\r\nUTILS\r\nEmpty Area\r\nEMPTY\r\nGone Area\r\nGONE\r\n"),
            kHeading + AreaBox("Utilities") + Line("PKZIP   .EXE    7k [ 3] Archiver") +
                Line("POPULAR .ZIP  120k [150] Everyone wants it") +
                Line(std::string(24, ' ') + "First extra line") +
                Line(std::string(24, ' ') + "Third extra line") + Line("    TINY.TXT    0k [ 0] ") +
                kAreaRule + Line("Utilities contains 3 files, 127k") + Line("") +
                AreaBox("Empty Area") + kAreaRule + Line("Empty Area contains 0 files, 0k") +
                Line(""));
}

TEST_F(FileList, WithoutAreasOnlyTheHeadingIsWritten) {
  EXPECT_EQ(Write(""), kHeading);
  // A last pair without its second line names the list ".DIR".
  EXPECT_EQ(Write("Utilities"), kHeading);
}

TEST_F(FileList, TotalsAreNotBoundToSixteenBits) {
  const std::vector<FileEntryRecord> big(200,
                                         MakeEntry({.FileName = "BIG     .ZIP", .SizeK = 255}));
  dir_.WriteFile("DATA/BIG.DIR", RecordFileBytes(big));
  EXPECT_TRUE(Write("Big\r\nBIG\r\n").ends_with(Line("Big contains 200 files, 51000k") + "\r\n"));
}

TEST_F(FileList, LengthBytesBeyondAFieldAreCutToIt) {
  FileEntryRecord entry =
      MakeEntry({.FileName = "ABCDEFGH.ZIP", .Description = std::string(60, 'D')});
  entry.Raw[0] = 200;
  entry.Raw[13] = 255;
  dir_.WriteFile("DATA/LONG.DIR", RecordFileBytes<FileEntryRecord>({entry}));
  EXPECT_EQ(Write("Long\r\nLONG\r\n"),
            kHeading + AreaBox("Long") + Line("ABCDEFGH.ZIP    0k [ 0] " + std::string(60, 'D')) +
                kAreaRule + Line("Long contains 1 files, 0k") + Line(""));
}

/// Many areas of different sizes, some without a list file, some entries
/// with extended lines; the configuration that lists them all.
std::string ManyAreas(testing::TempDirectory& dir) {
  std::string config;
  for (int area = 0; area < 23; ++area) {
    const std::string base = "AREA" + std::to_string(area);
    config += "Area number " + std::to_string(area) + "\r\n" + base + "\r\n";
    if (area % 5 == 3) continue;
    std::vector<FileEntryRecord> entries;
    entries.reserve(static_cast<std::size_t>(area) * 7);
    for (int file = 0; file < area * 7; ++file) {
      entries.push_back(MakeEntry(
          {.FileName = "F" + std::to_string(area) + "_" + std::to_string(file) + ".ZIP",
           .Description = "File " + std::to_string(file) + " of area " + std::to_string(area),
           .SizeK = static_cast<std::uint8_t>(file * 37),
           .DownloadCount = static_cast<std::uint16_t>(file * 101),
           .ExtendedIndex = file % 4 == 0 ? file % 2 : -1}));
    }
    dir.WriteFile("DATA/" + base + ".DIR", RecordFileBytes(entries));
  }
  return config;
}

TEST_F(FileList, ManyAreasGiveTheSameListingOnOneThreadAndOnMany) {
  const std::string config = ManyAreas(dir_);
  SetWorkThreads(1);
  const std::string oneThread = Write(config);
  for (const unsigned threads : {2U, 3U, 8U, 16U}) {
    SetWorkThreads(threads);
    EXPECT_EQ(Write(config), oneThread) << threads << " threads";
  }
  SetWorkThreads(0);
  EXPECT_TRUE(oneThread.find("\r\nArea number 21 contains 147 files, ") != std::string::npos);
  EXPECT_EQ(oneThread.find("Area number 3 "), std::string::npos);
}

TEST_F(FileList, TheFirstAreasErrorStopsTheListingOnAnyThreads) {
  const std::string config = ManyAreas(dir_);
  // The last record of area 11's list file is short.
  dir_.WriteFile("DATA/AREA11.DIR", RecordFileBytes<FileEntryRecord>({MakeEntry({})}) + "short");
  struct Case {
    bool badExtendedInArea6;
    std::string place;
  };
  for (const Case& c : {Case{false, "reading DATA\\AREA11.DIR"},
                        // An extended record past the end, in an area before.
                        Case{true, "reading DATA\\EXTENDED.DAT"}}) {
    if (c.badExtendedInArea6) {
      dir_.WriteFile("DATA/AREA6.DIR", RecordFileBytes<FileEntryRecord>(
                                           {MakeEntry({.FileName = "A.ZIP", .ExtendedIndex = 2})}));
    }
    for (const unsigned threads : {1U, 4U, 16U}) {
      SetWorkThreads(threads);
      const RunError error = testing::ErrorOf([&] { Write(config); });
      EXPECT_EQ(error.Code, dos_error::kReadPastEnd) << c.place << ", " << threads << " threads";
      EXPECT_EQ(error.Place, c.place) << threads << " threads";
    }
  }
  SetWorkThreads(0);
}

/// The listing of three areas of 1,000 files, each with extended lines, whose
/// records in EXTENDED.DAT come in the order `recordOf` gives (from the file's
/// area and number), of `records` records in all: written as the test expects
/// it, and as FL writes it on `threads` threads, with what FL read of
/// EXTENDED.DAT.
struct OrderedListing {
  std::string Expected;
  std::string Written;
  std::size_t ExtendedSize = 0;
  std::size_t ExtendedRead = 0;
};

OrderedListing ListInOrder(testing::TempDirectory& dir,
                           const std::function<std::int32_t(int area, int file)>& recordOf,
                           int records, unsigned threads) {
  constexpr int kAreas = 3;
  constexpr int kFiles = 1000;
  std::vector<ExtendedDescriptionRecord> extended;
  extended.reserve(static_cast<std::size_t>(records));
  for (int record = 0; record < records; ++record) {
    extended.push_back(MakeExtended("Lines of record " + std::to_string(record)));
  }
  const std::string extendedBytes = RecordFileBytes(extended);
  dir.WriteFile("DATA/EXTENDED.DAT", extendedBytes);
  OrderedListing listing{kHeading, {}, extendedBytes.size(), 0};
  std::string config;
  for (int area = 0; area < kAreas; ++area) {
    const std::string name = "Area " + std::to_string(area);
    config += name + "\r\nAREA" + std::to_string(area) + "\r\n";
    listing.Expected += AreaBox(name);
    std::vector<FileEntryRecord> entries;
    entries.reserve(kFiles);
    for (int file = 0; file < kFiles; ++file) {
      const std::string fileName =
          "F" + std::to_string(area) + std::to_string(1000 + file) + ".ZIP";
      const std::int32_t record = recordOf(area, file);
      entries.push_back(MakeEntry(
          {.FileName = fileName, .Description = "D", .SizeK = 1, .ExtendedIndex = record}));
      listing.Expected += Line(std::string(12 - fileName.size(), ' ') + fileName + "    1k [ 0] D");
      listing.Expected += Line(std::string(24, ' ') + "Lines of record " + std::to_string(record));
    }
    dir.WriteFile("DATA/AREA" + std::to_string(area) + ".DIR", RecordFileBytes(entries));
    listing.Expected += kAreaRule;
    listing.Expected += Line(name + " contains " + std::to_string(kFiles) + " files, 1000k");
    listing.Expected += Line("");
  }
  SetWorkThreads(threads);
  const testing::IoCounts reads;
  TextReader lines(config);
  BulletinFile written("TEXT\\ALLFILE.LST");
  WriteFileList(written, lines, "DATA\\", kToday);
  SetWorkThreads(0);
  listing.Written = written.Bytes();
  listing.ExtendedRead = reads.BytesRead("EXTENDED.DAT");
  return listing;
}

TEST_F(FileList, ReadsExtendedDatAtMostTwiceWhateverTheOrderOfItsRecords) {
  constexpr int kAll = 3000;
  const struct {
    const char* order;
    int records;
    std::function<std::int32_t(int, int)> recordOf;
  } cases[] = {
      {"rising", kAll, [](int area, int file) { return area * 1000 + file; }},
      {"falling", kAll, [](int area, int file) { return kAll - 1 - (area * 1000 + file); }},
      {"shuffled", kAll, [](int area, int file) { return (area * 1000 + file) * 1237 % kAll; }},
      {"areas interleaved", kAll, [](int area, int file) { return file * 3 + area; }},
      {"every other record", 2 * kAll, [](int area, int file) { return 2 * (area * 1000 + file); }},
      {"each record twice", kAll / 2, [](int area, int file) { return (area * 1000 + file) / 2; }},
  };
  for (const auto& c : cases) {
    for (const unsigned threads : {1U, 8U}) {
      const OrderedListing listing = ListInOrder(dir_, c.recordOf, c.records, threads);
      EXPECT_TRUE(listing.Written == listing.Expected) << c.order << ", " << threads << " threads";
      EXPECT_LE(listing.ExtendedRead, 2 * listing.ExtendedSize)
          << c.order << ", " << threads << " threads";
    }
  }
}

TEST_F(FileList, GeneratesTheListingTheConfigurationNames) {
  dir_.WriteFile("LISTS/ALL.CFG", "TEXT\\ALLFILE.LST\r\n\r\nUtilities\r\nUTILS\r\n");
  dir_.WriteFile("TEXT/ALLFILE.LST", "last week's listing");
  MemoryConsole console;
  GenerateFileList(console, "DATA\\", "LISTS\\ALL.CFG");
  EXPECT_EQ(console.Transcript(), "Writing info to > TEXT\\ALLFILE.LST\n");
  const std::string listing = dir_.ReadFile("TEXT/ALLFILE.LST").value_or("");
  EXPECT_TRUE(listing.starts_with("This List Was Generated on ")) << listing;
  EXPECT_TRUE(listing.ends_with(Line("Utilities contains 3 files, 127k") + "\r\n")) << listing;
  EXPECT_EQ(dir_.ListNames("TEXT"), "ALLFILE.LST");
}

TEST_F(FileList, ExtendedIndexBeyondTheFileLeavesTheOldListing) {
  dir_.WriteFile("DATA/BAD.DIR", RecordFileBytes<FileEntryRecord>(
                                     {MakeEntry({.FileName = "A.ZIP", .ExtendedIndex = 2})}));
  dir_.WriteFile("ALL.CFG", "TEXT\\ALLFILE.LST\r\n\r\nUtilities\r\nUTILS\r\nBad\r\nBAD\r\n");
  dir_.WriteFile("TEXT/ALLFILE.LST", "last week's listing");
  MemoryConsole console;
  const RunError error = testing::ErrorOf([&] { GenerateFileList(console, "DATA\\", "ALL.CFG"); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading DATA\\EXTENDED.DAT");
  EXPECT_EQ(dir_.ReadFile("TEXT/ALLFILE.LST"), "last week's listing");
  EXPECT_EQ(dir_.ListNames("TEXT"), "ALLFILE.LST");
}

TEST_F(FileList, ExtendedRecordsBeyond4GiBAreRead) {
  // The first record that lies wholly beyond 4 GiB, in a sparse EXTENDED.DAT
  // whose size a 32-bit number cannot hold.
  constexpr std::uint64_t kBeyond =
      ((std::uint64_t{1} << 32U) + ExtendedDescriptionRecord::kSize - 1) /
      ExtendedDescriptionRecord::kSize;
  const std::filesystem::path extended = dir_.Path() / "DATA/EXTENDED.DAT";
  std::error_code cannot;
  std::filesystem::resize_file(extended, kBeyond * ExtendedDescriptionRecord::kSize, cannot);
  if (cannot) GTEST_SKIP() << "the file system holds no sparse file of 4 GiB: " << cannot.message();
  std::ofstream(extended, std::ios::binary | std::ios::app)
      << RecordFileBytes<ExtendedDescriptionRecord>(
             {MakeExtended("Far out", "", "", "in the file")});
  ASSERT_GT(std::filesystem::file_size(extended), std::uint64_t{1} << 32U);
  dir_.WriteFile(
      "DATA/FAR.DIR",
      RecordFileBytes<FileEntryRecord>({MakeEntry(
          {.FileName = "FAR     .ZIP", .ExtendedIndex = static_cast<std::int32_t>(kBeyond)})}));
  EXPECT_EQ(Write("Far\r\nFAR\r\n"), kHeading + AreaBox("Far") + Line("FAR     .ZIP    0k [ 0] ") +
                                         Line(std::string(24, ' ') + "Far out") +
                                         Line(std::string(24, ' ') + "in the file") + kAreaRule +
                                         Line("Far contains 1 files, 0k") + Line(""));
}

TEST_F(FileList, MissingExtendedDescriptionsStopTheListing) {
  std::filesystem::remove(dir_.Path() / "DATA/EXTENDED.DAT");
  const RunError error = testing::ErrorOf([] { Write(""); });
  EXPECT_EQ(error.Code, dos_error::kFileNotFound);
  EXPECT_EQ(error.Place, "opening DATA\\EXTENDED.DAT");
}

}  // namespace
}  // namespace vosket
