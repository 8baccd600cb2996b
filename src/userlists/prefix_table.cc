#include "userlists/prefix_table.h"

#include <algorithm>

#include "bbsdata/record_bytes.h"
#include "bbsdata/user_record.h"
#include "platform/files.h"
#include "platform/text_reader.h"

namespace vosket {

namespace {

// Characters 5 to 7 of the Phone string at 95: the exchange prefix of NNN-NNN-NNNN.
constexpr BytesField kPrefix{100, 3};
static_assert(FieldsFit(UserRecord::kSize, kPrefix));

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
    if (table.Lines.size() < PrefixTable::kMaxLines) {
      table.Lines.push_back({std::move(text), 0});
    } else {
      ++table.IgnoredLines;
    }
  }
  return table;
}

std::string UserPrefix(const UserRecord& record) {
  return {record.Raw.begin() + static_cast<std::ptrdiff_t>(kPrefix.Offset),
          record.Raw.begin() + static_cast<std::ptrdiff_t>(kPrefix.End())};
}

void CountPrefixes(PrefixTable& table, RecordFile& users) {
  for (PrefixTable::Line& line : table.Lines) line.PrefixCount = 0;
  table.Users = 0;
  // Only lines of three characters can ever match.
  std::vector<PrefixTable::Line*> candidates;
  for (PrefixTable::Line& line : table.Lines) {
    if (!line.IsTotalLine() && line.Text.size() == kPrefix.Width) candidates.push_back(&line);
  }
  UserRecord record;
  // Record 1 is read only to stand on the first counted user.
  users.Seek(1);
  users.Read(record.Raw);
  while (!users.Eof()) {
    users.Read(record.Raw);
    if (record.Deleted()) continue;
    ++table.Users;
    const std::string prefix = UserPrefix(record);
    for (PrefixTable::Line* line : candidates) {
      if (line->Text == prefix) ++line->PrefixCount;
    }
  }
}

}  // namespace vosket
