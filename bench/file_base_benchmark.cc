#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bbsdata/extended_description_record.h"
#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "filebase/file_list.h"
#include "filebase/files_online.h"
#include "output/bulletin_file.h"
#include "platform/files/text_reader.h"
#include "support/file_base_records.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

constexpr int kAreas = 200;
constexpr int kEntries = 500;

std::string Padded(int number) {
  std::string name = "F" + std::to_string(number);
  name.resize(8, ' ');
  return name + ".ZIP";
}

/// A big file base in the current directory: 200 areas of conference A with
/// 500 entries each, every other file on disk, every tenth with extended
/// lines; and the file-list configuration naming every area.
std::string MakeFileBase(const testing::TempDirectory& dir) {
  std::vector<FileAreaRecord> areas;
  std::string config;
  for (int a = 0; a < kAreas; ++a) {
    const std::string name = "AREA" + std::to_string(a);
    areas.push_back(testing::MakeArea(name, name, "FILES\\" + name + "\\", "s20cA"));
    // The area's name and its list's name, which are alike here.
    config.append(name).append("\r\n").append(name).append("\r\n");
    std::vector<FileEntryRecord> entries;
    for (int e = 0; e < kEntries; ++e) {
      entries.push_back(testing::MakeEntry({.FileName = Padded(e),
                                            .Description = "A file of the big base",
                                            .SizeK = static_cast<std::uint8_t>(e % 256),
                                            .DownloadCount = static_cast<std::uint16_t>(e),
                                            .ExtendedIndex = e % 10 == 0 ? 0 : -1}));
      if (e % 2 == 0) dir.WriteFile("FILES/" + name + "/F" + std::to_string(e) + ".ZIP", "");
    }
    dir.WriteFile("DATA/" + name + ".DIR", testing::RecordFileBytes(entries));
  }
  dir.WriteFile("DATA/FBASES.DAT", testing::RecordFileBytes(areas));
  dir.WriteFile("DATA/EXTENDED.DAT", testing::RecordFileBytes<ExtendedDescriptionRecord>(
                                         {testing::MakeExtended("An extra line", "", "Another")}));
  return config;
}

/// Puts the lists back as they were, with nothing marked yet, outside the time measured.
void RestoreLists(benchmark::State& state, const testing::TempDirectory& dir,
                  const std::vector<std::pair<std::string, std::string>>& lists) {
  state.PauseTiming();
  for (const auto& [path, bytes] : lists) dir.WriteFile(path, bytes);
  state.ResumeTiming();
}

/// Every list file under DATA\ with its bytes.
std::vector<std::pair<std::string, std::string>> Lists(const testing::TempDirectory& dir) {
  std::vector<std::pair<std::string, std::string>> lists;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "DATA")) {
    if (entry.path().extension() != ".DIR") continue;
    const std::string path = "DATA/" + entry.path().filename().string();
    lists.emplace_back(path, *dir.ReadFile(path));
  }
  return lists;
}

// FO over the whole base as on its first night: every list read once, one
// listing of each download directory, and the marks of the half of the
// files that are missing written in place, each list flushed.
void MarkBigBase(benchmark::State& state) {
  const testing::TempDirectory dir(true);
  MakeFileBase(dir);
  const auto lists = Lists(dir);
  for (auto _ : state) {
    RestoreLists(state, dir, lists);
    MemoryConsole console;
    MarkFilesOnline(console, "DATA\\", "A");
    benchmark::DoNotOptimize(console.Transcript());
  }
  state.SetItemsProcessed(state.iterations() * kAreas * kEntries);
}
BENCHMARK(MarkBigBase)->Unit(benchmark::kMillisecond);

// FO over one area as large as a CD-ROM shelf: 10,000 files in one list
// and one download directory, every other one on disk, marked as on the
// first night.
void MarkOneLargeArea(benchmark::State& state) {
  constexpr int kShelf = 10000;
  const testing::TempDirectory dir(true);
  std::vector<FileEntryRecord> entries;
  for (int e = 0; e < kShelf; ++e) {
    entries.push_back(testing::MakeEntry({.FileName = Padded(e),
                                          .Description = "A file of the CD-ROM shelf",
                                          .SizeK = static_cast<std::uint8_t>(e % 256),
                                          .DownloadCount = static_cast<std::uint16_t>(e),
                                          .ExtendedIndex = -1}));
    if (e % 2 == 0) dir.WriteFile("FILES/SHELF/f" + std::to_string(e) + ".zip", "");
  }
  dir.WriteFile("DATA/SHELF.DIR", testing::RecordFileBytes(entries));
  dir.WriteFile("DATA/FBASES.DAT", testing::RecordFileBytes<FileAreaRecord>({testing::MakeArea(
                                       "SHELF", "SHELF", "FILES\\SHELF\\", "cA")}));
  const auto lists = Lists(dir);
  for (auto _ : state) {
    RestoreLists(state, dir, lists);
    MemoryConsole console;
    MarkFilesOnline(console, "DATA\\", "A");
    benchmark::DoNotOptimize(console.Transcript());
  }
  state.SetItemsProcessed(state.iterations() * kShelf);
}
BENCHMARK(MarkOneLargeArea)->Unit(benchmark::kMillisecond);

// FL over the whole base, the listing kept in memory.
void ListBigBase(benchmark::State& state) {
  const testing::TempDirectory dir(true);
  const std::string config = MakeFileBase(dir);
  for (auto _ : state) {
    TextReader reader(config);
    BulletinFile listing("TEXT\\ALLFILE.LST");
    WriteFileList(listing, reader, "DATA\\", DateTime{.Year = 2025, .Month = 3, .Day = 7});
    benchmark::DoNotOptimize(listing.Bytes());
  }
  state.SetItemsProcessed(state.iterations() * kAreas * kEntries);
}
BENCHMARK(ListBigBase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vosket
