// A file-list configuration from its third line on (display name and list
// base name in pairs) over a small file base: a list with extended lines, an
// empty one, one whose entry points past EXTENDED.DAT and one that ends in
// part of a record. The listing is written or the run stops with a runtime
// error; a written listing has its date line and one closing rule per area
// whose list exists.

#include <string>
#include <vector>

#include "bbsdata/extended_description_record.h"
#include "bbsdata/file_entry_record.h"
#include "entered_directory.h"
#include "filebase/file_list.h"
#include "fuzz_main.h"
#include "output/bulletin_file.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "record_input.h"
#include "support/file_base_records.h"
#include "support/temp_directory.h"

using vosket::fuzzing::Expect;
using vosket::testing::EntryFields;
using vosket::testing::MakeEntry;

namespace {

template <typename Record>
std::string Bytes(const std::vector<Record>& records) {
  std::string bytes;
  for (const Record& record : records) bytes.append(record.Raw.begin(), record.Raw.end());
  return bytes;
}

/// The file base, made once.
const vosket::testing::TempDirectory& Base() {
  static const vosket::testing::TempDirectory base;
  static const bool made = [] {
    base.WriteFile("DATA/UTILS.DIR", Bytes(std::vector{
                                         MakeEntry({"PKZIP204.EXE", "The archiver", 200, 31, 0}),
                                         MakeEntry({"LHA213  .EXE", "Another archiver", 90, 7}),
                                     }));
    base.WriteFile("DATA/EMPTY.DIR", "");
    base.WriteFile("DATA/DANGLING.DIR",
                   Bytes(std::vector{MakeEntry({"LOST    .ZIP", "Points nowhere", 1, 1, 5})}));
    base.WriteFile("DATA/PARTIAL.DIR", Bytes(std::vector{MakeEntry({"HALF    .ZIP"})}) + "x");
    base.WriteFile("DATA/EXTENDED.DAT",
                   Bytes(std::vector{vosket::testing::MakeExtended("Packs files", "", "Fast")}));
    return true;
  }();
  (void)made;
  return base;
}

std::size_t Areas(const std::string& configText) {
  vosket::TextReader config{std::string(configText), "ALLFILE.CFG"};
  std::size_t areas = 0;
  while (!config.Eof()) {
    config.ReadLine();
    if (vosket::FileExists("DATA\\" + config.ReadLine() + ".DIR")) ++areas;
  }
  return areas;
}

}  // namespace

void FuzzOne(std::span<const std::uint8_t> input) {
  const vosket::fuzzing::EnteredDirectory entered(Base().Path());
  const std::string text(input.begin(), input.end());
  vosket::TextReader config{std::string(text), "ALLFILE.CFG"};
  vosket::BulletinFile listing("TEXT\\ALLFILE.LST");
  vosket::DateTime today;
  today.Year = 2025;
  today.Month = 3;
  today.Day = 7;
  vosket::WriteFileList(listing, config, "DATA\\", today);

  const std::string& bytes = listing.Bytes();
  Expect(bytes.starts_with("This List Was Generated on 3/7/2025\r\n"));
  const std::string rule = "\r\n" + std::string(77, '\xCD') + "\r\n";
  std::size_t rules = 0;
  for (std::size_t at = bytes.find(rule); at != std::string::npos; at = bytes.find(rule, at + 1)) {
    ++rules;
  }
  Expect(rules == Areas(text));
}
