/*
 * Reads a list of phone prefixes and group lines, then counts the users that match each line.
 * ReadPrefixTable fills the table first; CountPrefixes then scans the user file in parts and adds
 * the parts' sums to the same table. UserPrefix and the scan take the prefix from the same raw
 * bytes, so both see the same three characters.
 */
#include "userlists/prefix_table.h"

#include <algorithm>

#include "bbsdata/record_bytes.h"
#include "bbsdata/record_list.h"
#include "bbsdata/user_record.h"
#include "platform/files.h"
#include "platform/text_reader.h"

namespace vosket {

namespace {

// Characters 5 to 7 of the Phone string at 95: the exchange prefix of NNN-NNN-NNNN.
constexpr BytesField kPrefix{100, 3};
static_assert(FieldsFit(UserRecord::kSize, kPrefix));

/// The prefix's bytes as they lie in the record.
std::string_view PrefixView(const UserRecord& record) {
  return {reinterpret_cast<const char*>(record.Raw.data()) + kPrefix.Offset, kPrefix.Width};
}

}  // namespace

std::size_t PrefixTable::PrefixLines() const {
  return static_cast<std::size_t>(std::count_if(
      Lines.begin(), Lines.end(), [](const Line& line) { return !line.IsTotalLine(); }));
}

std::size_t PrefixTable::TotalLines() const { return Lines.size() - PrefixLines(); }

PrefixTable ReadPrefixTable(TextReader& file) {
  PrefixTable table;
  while (!file.Eof()) {
    std::string text = file.ReadLine();
    // With 53 lines in the file, 50 are stored and IgnoredLines ends at 3; reading goes on to the
    // end so that the number is exact.
    if (table.Lines.size() < PrefixTable::kMaxLines) {
      table.Lines.push_back({std::move(text), 0});
    } else {
      ++table.IgnoredLines;
    }
  }
  return table;
}

std::string UserPrefix(const UserRecord& record) { return std::string(PrefixView(record)); }

void CountPrefixes(PrefixTable& table, RecordFile& users) {
  // Counts start from zero, so a second call on the same table does not add to the first.
  for (PrefixTable::Line& line : table.Lines) line.PrefixCount = 0;
  table.Users = 0;
  // Only lines of three characters can ever match.
  std::vector<PrefixTable::Line*> candidates;
  // The pointers stay valid because nothing is added to or removed from table.Lines during the
  // count.
  for (PrefixTable::Line& line : table.Lines) {
    if (!line.IsTotalLine() && line.Text.size() == kPrefix.Width) candidates.push_back(&line);
  }
  struct PartCounts {
    std::int64_t Users = 0;
    std::vector<std::int64_t> Candidates;
  };
  UserRecord record;
  // Record 1 is read only to stand on the first counted user.
  users.Seek(1);
  users.Read(record.Raw);
  // Each part counts into its own PartCounts and just reads `candidates`; the shared table is
  // changed in the loop body alone.
  for (const PartCounts& part : ScanRecordsInParts<PartCounts, UserRecord>(
           users, users.Position(), [&](PartCounts&part, std::size_t, const UserRecord&user) {
             if (user.Deleted()) return;
             ++part.Users;
             if (part.Candidates.empty()) part.Candidates.resize(candidates.size());
             const std::string_view prefix = PrefixView(user);
             for (std::size_t n = 0; n < candidates.size(); ++n) {
               if (candidates[n]->Text == prefix) ++part.Candidates[n];
             }
           })) {
    table.Users += part.Users;
    // A part without a current user has an empty Candidates, so its own size bounds the loop, not
    // that of `candidates`.
    for (std::size_t n = 0; n < part.Candidates.size(); ++n) {
      candidates[n]->PrefixCount += part.Candidates[n];
    }
  }
}

}  // namespace vosket
