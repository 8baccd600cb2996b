/*
 * Writes a list's complete new bytes to an AtomicOutputFile and gives it the list's name only at
 * the commit.
 */
#include "filebase/list_file_replacement.h"

#include "bbsdata/record_list.h"
#include "platform/files.h"

namespace vosket {

void ReplaceListFile(std::string_view listPath, std::string_view temporaryPath,
                     const std::vector<FileEntryRecord>& entries,
                     const std::optional<ListBackup>& backup) {
  AtomicOutputFile next = AtomicOutputFile::CreateVia(listPath, temporaryPath);
  next.Write(RecordsToBytes(entries));
  // Comes after the new list's bytes are written, so an exception from that write leaves the older
  // backup untouched.
  if (backup) ReplaceFile(backup->Path, backup->PreviousBytes);
  next.Commit();
}

void ReplaceListFileAtCommit(std::string_view listPath, std::string_view temporaryPath,
                             std::string_view listBytes) {
  AtomicOutputFile next = AtomicOutputFile::CreateNamedAtCommitVia(listPath, temporaryPath);
  next.Write(listBytes);
  next.Commit();
}

}  // namespace vosket
