#include "filebase/description_update.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "bbsdata/record_list.h"
#include "filebase/description_editor.h"
#include "platform/console/console.h"
#include "platform/files/commit_taker.h"
#include "platform/files/files.h"
#include "platform/paths/dos_path.h"

namespace vosket {

namespace {

constexpr std::string_view kProposalLead = "Name of Mod > ";
/// The line input takes at most this many characters of a typed description.
constexpr std::size_t kTypedDescriptionLength = 50;

/// The download directory of the last area whose DirFileName is the list's
/// name; empty when none is.
std::string DownloadPathOf(const std::vector<FileAreaRecord>& areas, std::string_view listName) {
  std::string downloadPath;
  for (const FileAreaRecord& area : areas) {
    if (area.DirFileName() == listName) downloadPath = area.DownloadPath();
  }
  return downloadPath;
}

void WriteQuestion(Console& screen) {
  constexpr std::string_view kParts[] = {"Do you want to (", "R", ")eplace/(",           "E",
                                         ")nter Own/(",      "N", ")othing (Default) ? "};
  bool choice = false;
  for (const std::string_view part : kParts) {
    screen.SetColour(choice ? colour::kLightMagenta : colour::kLightGreen);
    screen.Write(part);
    choice = !choice;
  }
}

/// Shows the entry and the proposal and changes the description as the
/// SysOp answers; true when the answer was to replace it or type one.
bool AskAbout(Console& screen, FileEntryRecord& entry, const std::string& proposal) {
  screen.SetColour(colour::kWhite);
  screen.WriteLine("Using file > " + entry.FileName());
  screen.SetColour(colour::kLightBlue);
  screen.WriteLine("Old Description : " + entry.Description());
  screen.SetColour(colour::kYellow);
  screen.WriteLine("New Description : " + proposal);

  WriteQuestion(screen);
  screen.SetColour(colour::kLightMagenta);
  const char key = screen.ReadKey();
  screen.WriteLine();
  if (key == 'R' || key == 'r') entry.SetDescription(proposal);
  screen.WriteLine();
  if (key == 'E' || key == 'e') {
    screen.SetColour(colour::kWhite);
    screen.WriteLine("Please Enter A New Description (50 Max) : ");
    screen.WriteLine(std::string(kTypedDescriptionLength, '-'));
    entry.SetDescription(EditLine(screen, proposal, kTypedDescriptionLength));
    screen.WriteLine();
    screen.WriteLine();
  }
  return key == 'R' || key == 'r' || key == 'E' || key == 'e';
}

}  // namespace

bool IsModuleName(std::string_view fileName) {
  constexpr std::size_t kExtensionStart = 9;
  return fileName.size() >= kExtensionStart && fileName.substr(kExtensionStart) == "MOD";
}

void UpdateDescriptions(Console& screen, const std::string& dataDirectory,
                        std::string_view listName) {
  const std::string downloadPath =
      DownloadPathOf(ReadFileAreas(dataDirectory + "FBASES.DAT"), listName);
  // An unreachable download drive stops the word before its first question.
  RequireReachableDrive(downloadPath, "scanning");
  const std::string name(listName);
  // Opened for writing before the questions, so that a list MOD may not
  // change is refused before the SysOp answers any.
  RecordFile list = RecordFile::Open(dataDirectory + name + ".DIR", FileEntryRecord::kSize);
  list.RequireWholeRecords();
  // The entries the list held when it was opened, as read: both the backup
  // and the start of the new descriptions.
  std::string previous(list.RecordCount() * FileEntryRecord::kSize, '\0');
  list.ReadAt(0, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(previous.data()),
                                         previous.size()));
  std::vector<FileEntryRecord> entries = RecordsFromBytes<FileEntryRecord>(previous);

  std::vector<std::size_t> changed;
  DirectorySearch downloads;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    FileEntryRecord& entry = entries[i];
    const std::string modulePath = downloadPath + entry.FileName();
    if (!IsModuleName(entry.FileName()) || !downloads.FileExists(modulePath)) continue;
    const std::string proposal =
        std::string(kProposalLead) + ReadFileStart(modulePath, kModuleTitleLength);
    if (AskAbout(screen, entry, proposal)) changed.push_back(i);
  }

  screen.SetColour(colour::kLightCyan);
  screen.WriteLine("Replacing " + name + ".DIR with Update, and renaming it " + name + ".VSK");
  // The backup is whole, flushed and in place, its directory flushed too,
  // before the first description is written into the list.
  ReplaceFile(dataDirectory + name + ".VSK", previous);
  PutCommittedFilesInPlace();
  // Only the descriptions change, each at its entry's place: whatever the
  // BBS writes into the list meanwhile, other fields and entries added, stays.
  for (const std::size_t i : changed) {
    list.WriteInRecord(
        i, FileEntryRecord::kDescriptionOffset,
        std::span<const std::uint8_t>(entries[i].Raw)
            .subspan(FileEntryRecord::kDescriptionOffset, FileEntryRecord::kDescriptionFieldSize));
  }
  if (changed.empty()) return;
  list.Flush();
  list.Close();
}

}  // namespace vosket
