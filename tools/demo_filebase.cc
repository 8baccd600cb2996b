#include "demo_filebase.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bbsdata/extended_description_record.h"
#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "board_files.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

/// One listed file; `OnDisk` is the name of the file under the area's
/// directory (often in lower case, as a shared DOS disk shows it), empty
/// when the file is missing.
struct DemoFile {
  std::string_view FileName;
  std::string_view Description;
  std::uint8_t SizeK;
  std::uint16_t DownloadCount;
  std::int32_t ExtendedIndex;
  bool Offline;
  std::string_view OnDisk;
};

struct DemoArea {
  std::string_view AreaName;
  std::string_view DirFileName;
  std::string_view Folder;
  std::string_view AreaAcs;
  /// False for the area whose list file the BBS has not made yet.
  bool HasList;
  std::span<const DemoFile> Files;
};

// clang-format off
constexpr DemoFile kUtilities[] = {
    {"PKZIP204.EXE", "Zip archiver, version 2.04g", 202, 143, 0, false, "pkzip204.exe"},
    {"ARJ241A .EXE", "ARJ archiver 2.41a", 240, 88, -1, true, "arj241a.exe"},
    {"LHA213  .EXE", "LHA archiver 2.13", 45, 7, -1, false, "LHA213.EXE"},
    {"QEDIT   .ZIP", "Quick full-screen text editor", 110, 12, 1, false, ""},
    {"DSZ     .ZIP", "Zmodem protocol driver", 80, 150, -1, true, ""},
};
constexpr DemoFile kModules[] = {
    {"TECHNO  .MOD", "Uploaded by ModMaster", 120, 3, -1, false, "techno.mod"},
    {"SPACEDEB.MOD", "No description", 200, 41, -1, false, "spacedeb.mod"},
    {"CHIPTUNE.MOD", "Chip tune medley", 30, 9, -1, false, ""},
    {"AMBIENT .mod", "Slow ambient pads", 150, 2, -1, false, "ambient.mod"},
    {"README  .TXT", "About the modules in this area", 1, 20, -1, false, "readme.txt"},
};
constexpr DemoFile kGames[] = {
    {"STARLANE.ZIP", "Starlane: space trading door game", 180, 64, 2, false, "starlane.zip"},
    {"TETRIX  .ZIP", "Falling blocks", 35, 150, -1, false, "tetrix.zip"},
    {"MAZEWAR .ZIP", "Maze war for two players", 60, 18, 3, false, ""},
};
constexpr DemoFile kSysop[] = {
    {"USEREDIT.ZIP", "User file editor", 70, 1, -1, false, ""},
};

constexpr DemoArea kAreas[] = {
    {"|09Utilities |15& Archivers", "UTILS", "FILES\\UTILS\\", "s20cA", true, kUtilities},
    {"|14Music ^3Modules", "MODS", "FILES\\MODS\\", "s10cA", true, kModules},
    {"|10Games", "GAMES", "FILES\\GAMES\\", "cAs30", true, kGames},
    {"|11New Uploads", "UPLOADS", "FILES\\UPLOADS\\", "cA", true, {}},
    {"|12Sysop ^4Tools", "SYSOP", "FILES\\SYSOP\\", "s255cB", true, kSysop},
    {"|13CD-ROM Shelf", "CDROM", "FILES\\CDROM\\", "s20cA", false, {}},
};

constexpr std::string_view kExtendedLines[][ExtendedDescriptionRecord::kLineCount] = {
    {"Compresses and extracts .ZIP archives", "", "Runs on any PC with DOS 3.0 or later", ""},
    {"Full-screen editor with macros", "Keys can be set up", "", ""},
    {"Up to four players over the BBS", "Needs a FOSSIL driver", "", "Registered copy: ask the SysOp"},
    {"", "", "", ""},
};

// The modules' own titles, their first 20 bytes: one padded with NUL bytes,
// one with blanks, as the trackers that wrote them did.
constexpr std::string_view kTechno{"Techno Trance\0\0\0\0\0\0\0", 20};
constexpr std::string_view kSpaceDebris = "space debris        ";
constexpr std::string_view kAmbient{"ambient pads\0\0\0\0\0\0\0\0", 20};
// clang-format on

std::string DiskContent(const DemoFile& file) {
  const std::string_view name = file.OnDisk;
  std::string title;
  if (name == "techno.mod") title = kTechno;
  if (name == "spacedeb.mod") title = kSpaceDebris;
  if (name == "ambient.mod") title = kAmbient;
  // A module's samples and patterns follow its title; here a little filler.
  return title + std::string(64, '\x11') + std::string(name) + "\r\n";
}

FileEntryRecord MakeEntry(const DemoFile& file) {
  FileEntryRecord entry;
  entry.SetFileName(file.FileName);
  entry.SetDescription(file.Description);
  entry.SetSizeK(file.SizeK);
  entry.SetDownloadCount(file.DownloadCount);
  entry.SetExtendedIndex(file.ExtendedIndex);
  entry.SetOffline(file.Offline);
  return entry;
}

template <typename Record>
std::string RecordBytes(const std::vector<Record>& records) {
  std::string bytes;
  for (const Record& record : records) bytes.append(record.Raw.begin(), record.Raw.end());
  return bytes;
}

void WriteArea(std::string_view directory, std::string_view dataDirectory, const DemoArea& area) {
  const std::string folder = BoardPath(directory, area.Folder);
  MakeDirectory(folder);
  std::vector<FileEntryRecord> entries;
  for (const DemoFile& file : area.Files) {
    entries.push_back(MakeEntry(file));
    if (!file.OnDisk.empty()) ReplaceFile(BoardPath(folder, file.OnDisk), DiskContent(file));
  }
  if (area.HasList) {
    ReplaceFile(BoardPath(dataDirectory, std::string(area.DirFileName) + ".DIR"),
                RecordBytes(entries));
  }
}

void WriteAreas(std::string_view dataDirectory) {
  std::vector<FileAreaRecord> areas;
  for (const DemoArea& demo : kAreas) {
    FileAreaRecord area;
    area.SetAreaName(demo.AreaName);
    area.SetDirFileName(demo.DirFileName);
    area.SetDownloadPath(demo.Folder);
    area.SetAreaAcs(demo.AreaAcs);
    areas.push_back(area);
  }
  ReplaceFile(BoardPath(dataDirectory, "FBASES.DAT"), RecordBytes(areas));
}

void WriteExtended(std::string_view dataDirectory) {
  std::vector<ExtendedDescriptionRecord> records;
  for (const auto& lines : kExtendedLines) {
    ExtendedDescriptionRecord record;
    for (std::size_t line = 0; line < ExtendedDescriptionRecord::kLineCount; ++line) {
      record.SetLine(line, lines[line]);
    }
    records.push_back(record);
  }
  ReplaceFile(BoardPath(dataDirectory, "EXTENDED.DAT"), RecordBytes(records));
}

// As FLCFG writes it when the SysOp takes every area of conference A.
void WriteListConfig(std::string_view directory) {
  ReplaceFile(BoardPath(directory, "ALLFILE.CFG"),
              "TEXT\\ALLFILE.LST\r\n\r\n"
              "Utilities & Archivers\r\nUTILS\r\n"
              "Music Modules\r\nMODS\r\n"
              "Games\r\nGAMES\r\n"
              "New Uploads\r\nUPLOADS\r\n"
              "CD-ROM Shelf\r\nCDROM\r\n");
}

}  // namespace

void WriteDemoFileBase(std::string_view directory, std::string_view dataDirectory) {
  MakeDirectory(BoardPath(directory, "FILES"));
  WriteAreas(dataDirectory);
  for (const DemoArea& area : kAreas) WriteArea(directory, dataDirectory, area);
  WriteExtended(dataDirectory);
  WriteListConfig(directory);
}

}  // namespace vosket
