#include "boardcheck/board_inspection.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

/// The size of one user record.
constexpr std::uint64_t kUser = 1567;

PathInspection File(std::uint64_t size, bool readOnly = false) {
  PathInspection found;
  found.HostPath = "/bbs/DATA/USERS.DAT";
  found.Kind = PathKind::File;
  found.Readable = true;
  found.ReadOnly = readOnly;
  found.Size = size;
  return found;
}

TEST(Judge, WeighsWhatWasFoundByWhatTheWordDoesWithTheFile) {
  const CheckedFile users{.Role = "user records",
                          .DosPath = "DATA\\USERS.DAT",
                          .RecordSize = 1567,
                          .FewestRecords = 2,
                          .Tail = RecordTail::Ignored};
  CheckedFile list{.Role = "file list",
                   .DosPath = "DATA\\UTILS.DIR",
                   .Use = Access::UpdateInPlace,
                   .RecordSize = 146,
                   .Tail = RecordTail::Refused,
                   .WhenMissing = "no list file"};
  const CheckedFile bulletin{.Role = "bulletin", .DosPath = "TEXT\\B.ASC", .Use = Access::Replace};
  const CheckedFile text{
      .Role = "bulletin directory", .DosPath = "TEXT\\", .Use = Access::Replace, .Folder = true};
  const CheckedFile downloads{.Role = "download folder",
                              .DosPath = "FILES\\UTILS\\",
                              .Folder = true,
                              .WhenMissing = "FO takes its 3 files offline"};
  PathInspection unmapped;
  unmapped.ResolveError = "drive C: is not mapped; set VOSKET_DRIVE_C";
  PathInspection folder = File(0);
  folder.Kind = PathKind::Directory;
  PathInspection unreadable = File(10);
  unreadable.Readable = false;
  PathInspection unwritable = File(146);
  unwritable.Writable = false;
  PathInspection closedFolder = folder;
  closedFolder.Writable = false;
  PathInspection unreadableFolder = folder;
  unreadableFolder.Readable = false;

  const struct {
    const CheckedFile* file;
    PathInspection found;
    Weight verdict;
    std::string_view finding;  // how it starts
  } cases[] = {
      {&users, File(kUser * 3), Weight::Fine, "present, 3 records"},
      {&users, File(kUser * 3 + 10), Weight::Note, "present, 3 records and a partial last record"},
      {&users, File(kUser + 10), Weight::Problem, "1 record, fewer than the 2"},
      {&users, File(kUser * 3, true), Weight::Fine, "present"},
      {&users, unreadable, Weight::Problem, "unreadable"},
      {&users, folder, Weight::Problem, "a directory where a file belongs"},
      {&users, PathInspection{}, Weight::Problem, "missing"},
      {&users, unmapped, Weight::Problem, "drive C: is not mapped; set VOSKET_DRIVE_C"},
      {&list, File(146 * 2 + 1), Weight::Problem, "present, 2 records and a partial"},
      {&list, File(146, true), Weight::Problem, "read-only"},
      {&list, PathInspection{}, Weight::Note, "no list file"},
      {&bulletin, PathInspection{}, Weight::Fine, "not there yet"},
      {&bulletin, File(5, true), Weight::Problem, "read-only"},
      // The user's permission on the file does not matter to a file replaced.
      {&bulletin, unwritable, Weight::Fine, "present"},
      {&list, unwritable, Weight::Problem, "not writable here"},
      {&text, folder, Weight::Fine, "present"},
      {&text, closedFolder, Weight::Problem, "no new file may be made in it"},
      {&text, PathInspection{}, Weight::Problem, "no such folder: runtime error 3"},
      {&text, File(3), Weight::Problem, "a file where a folder belongs"},
      // What a run does without failing is a note.
      {&downloads, PathInspection{}, Weight::Note, "no such folder: FO takes its 3 files offline"},
      {&downloads, File(3), Weight::Note, "a file where a folder belongs: FO takes"},
      {&downloads, unreadableFolder, Weight::Note, "unreadable: FO takes"},
      {&downloads, closedFolder, Weight::Fine, "present"},
      {&downloads, unmapped, Weight::Problem, "drive C: is not mapped"},
  };
  for (const auto& c : cases) {
    const CheckLine line = Judge(*c.file, c.found);
    SCOPED_TRACE(line.Finding);
    EXPECT_EQ(line.Verdict, c.verdict);
    EXPECT_TRUE(line.Finding.starts_with(c.finding));
    EXPECT_EQ(line.DosPath, c.file->DosPath);
  }
}

}  // namespace
}  // namespace vosket
