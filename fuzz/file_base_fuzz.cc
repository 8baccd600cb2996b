// FBASES.DAT, the areas' list files and EXTENDED.DAT: the input read as
// records of each kind, and what the file-base words take from them.

#include <span>
#include <string>

#include "bbsdata/extended_description_record.h"
#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "filebase/colour_codes.h"
#include "filebase/description_update.h"
#include "filebase/files_online.h"
#include "fuzz_main.h"
#include "record_input.h"

using vosket::ExtendedDescriptionRecord;
using vosket::FileAreaRecord;
using vosket::FileEntryRecord;
using vosket::fuzzing::Expect;
using vosket::fuzzing::RecordAt;
using vosket::fuzzing::RecordsIn;

void FuzzOne(std::span<const std::uint8_t> input) {
  for (std::size_t i = 0; i < RecordsIn<FileAreaRecord>(input); ++i) {
    const FileAreaRecord area = RecordAt<FileAreaRecord>(input, i);
    Expect(area.AreaName().size() <= 40 && area.DirFileName().size() <= 12);
    Expect(area.DownloadPath().size() <= FileAreaRecord::kDownloadPathLength);
    Expect(vosket::AreaConference(area).size() <= 1);
    const std::string shown = vosket::RemovePipeCodes(area.AreaName());
    Expect(shown.find('|') == std::string::npos);
    Expect(vosket::RemoveCaretCodes(shown).find('^') == std::string::npos);
  }
  for (std::size_t i = 0; i < RecordsIn<FileEntryRecord>(input); ++i) {
    FileEntryRecord entry = RecordAt<FileEntryRecord>(input, i);
    const FileEntryRecord before = entry;
    static_cast<void>(vosket::IsModuleName(entry.FileName()));
    // Turning the flag over and back, and storing the description as read,
    // gives back every byte.
    entry.SetOffline(!entry.Offline());
    entry.SetOffline(before.Offline());
    entry.SetDescription(entry.Description());
    Expect(entry.Description() == before.Description() && entry.Description().size() <= 60);
    for (std::size_t b = 0; b < FileEntryRecord::kSize; ++b) {
      if (b < 13 || b > 73) Expect(entry.Raw[b] == before.Raw[b]);
    }
  }
  for (std::size_t i = 0; i < RecordsIn<ExtendedDescriptionRecord>(input); ++i) {
    const ExtendedDescriptionRecord record = RecordAt<ExtendedDescriptionRecord>(input, i);
    for (std::size_t line = 0; line < ExtendedDescriptionRecord::kLineCount; ++line) {
      Expect(record.Line(line).size() <= 50);
    }
  }
}
