#include "filebase/description_update.h"

#include <optional>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "bbsdata/record_list.h"
#include "filebase/description_editor.h"
#include "filebase/list_file_replacement.h"
#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/files.h"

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

/// Shows the entry and the proposal and changes the description as the SysOp answers.
void AskAbout(Console& screen, FileEntryRecord& entry, const std::string& proposal) {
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
  const std::string listPath = dataDirectory + name + ".DIR";
  // The list as read is both the start of the new version and the backup.
  const std::string previous = ReadWholeRecordFile(listPath, FileEntryRecord::kSize);
  std::vector<FileEntryRecord> entries = RecordsFromBytes<FileEntryRecord>(previous);

  DirectorySearch downloads;
  for (FileEntryRecord& entry : entries) {
    const std::string modulePath = downloadPath + entry.FileName();
    if (!IsModuleName(entry.FileName()) || !downloads.FileExists(modulePath)) continue;
    const std::string proposal =
        std::string(kProposalLead) + ReadFileStart(modulePath, kModuleTitleLength);
    AskAbout(screen, entry, proposal);
  }

  screen.SetColour(colour::kLightCyan);
  screen.WriteLine("Replacing " + name + ".DIR with Update, and renaming it " + name + ".VSK");
  const std::string backupPath = dataDirectory + name + ".VSK";
  ReplaceListFile(listPath, dataDirectory + "DIR.TMP", entries, ListBackup{backupPath, previous});
}

}  // namespace vosket
