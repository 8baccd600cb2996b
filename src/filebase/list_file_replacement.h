#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bbsdata/file_entry_record.h"

namespace vosket {

/// The backup that a list file's previous version becomes (MOD's .VSK).
struct ListBackup {
  std::string_view Path;
  /// The list file's bytes as they were read.
  std::string_view PreviousBytes;
};

/// Puts the new version of an area's list file in its place so that the list
/// is never absent, not even for an instant: the records are written to
/// `temporaryPath` (TEMP.DIR, DIR.TMP); the backup, when there is one, is
/// written from the previous version; then the temporary file is flushed
/// and renamed over the list in one step. A failure on the way leaves the list as
/// it was and removes the temporary file.
void ReplaceListFile(std::string_view listPath, std::string_view temporaryPath,
                     const std::vector<FileEntryRecord>& entries,
                     const std::optional<ListBackup>& backup = std::nullopt);

/// The same without a backup, for a word that replaces many lists: the new
/// list has no name while it is written and flushed (beside the word's other
/// lists, when a batch is open), and takes `temporaryPath`, then the list's
/// name, when it is put in place. `listBytes` are the whole new list's records.
void ReplaceListFileAtCommit(std::string_view listPath, std::string_view temporaryPath,
                             std::string_view listBytes);

}  // namespace vosket
