#include "userlists/prefix_table.h"

#include <algorithm>
#include <utility>

#include "bbsdata/record_bytes.h"
#include "bbsdata/user_record.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"

namespace vosket {

namespace {

// Characters 5 to 7 of the Phone string at 95: the exchange prefix of NNN-NNN-NNNN.
constexpr BytesField kPrefix{100, 3};
static_assert(FieldsFit(UserRecord::kSize, kPrefix));

/// The prefix's bytes as they lie in the record.
std::string_view PrefixView(const UserRecord& record) {
  return {reinterpret_cast<const char*>(record.Raw.data()) + kPrefix.Offset, kPrefix.Width};
}

/// Three bytes as one number, the first the highest: equal numbers, equal bytes.
std::uint32_t PrefixNumber(std::string_view prefix) {
  std::uint32_t number = 0;
  for (const char byte : prefix) number = number << 8U | static_cast<unsigned char>(byte);
  return number;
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

void PrefixScan::StartParts(std::size_t parts, std::size_t /*first*/, std::size_t /*end*/) {
  parts_.assign(parts, {});
}

void PrefixScan::Take(std::size_t part, std::size_t /*number*/, const UserRecord& user) {
  if (!user.Deleted()) parts_[part].push_back(PrefixNumber(PrefixView(user)));
}

void PrefixScan::JoinParts() {
  for (const std::vector<std::uint32_t>& part : parts_) {
    prefixes_.insert(prefixes_.end(), part.begin(), part.end());
  }
  parts_ = {};
}

void CountPrefixes(PrefixTable& table, std::span<const std::uint32_t> prefixes) {
  // Only lines of three characters can ever match; they are looked up by
  // their prefix's number.
  std::vector<std::pair<std::uint32_t, PrefixTable::Line*>> candidates;
  for (PrefixTable::Line& line : table.Lines) {
    if (!line.IsTotalLine() && line.Text.size() == kPrefix.Width) {
      candidates.emplace_back(PrefixNumber(line.Text), &line);
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  table.Users += static_cast<std::int64_t>(prefixes.size());
  if (candidates.empty()) return;
  for (const std::uint32_t prefix : prefixes) {
    auto at = std::lower_bound(
        candidates.begin(), candidates.end(), prefix,
        [](const auto& candidate, std::uint32_t wanted) { return candidate.first < wanted; });
    for (; at != candidates.end() && at->first == prefix; ++at) ++at->second->PrefixCount;
  }
}

void CountPrefixes(PrefixTable& table, RecordFile& users) {
  for (PrefixTable::Line& line : table.Lines) line.PrefixCount = 0;
  table.Users = 0;
  UserRecord record;
  // Record 1 is read only to stand on the first counted user.
  users.Seek(1);
  users.Read(record.Raw);
  PrefixScan scan;
  const std::size_t count = users.RecordCount();
  ScanUsers(users, users.Position(), count, scan);
  users.Seek(std::max(users.Position(), count));
  CountPrefixes(table, scan.Prefixes());
}

void CountPrefixes(PrefixTable& table, RecordFile& users, const PrefixScan* passed) {
  PrefixScan added;
  if (!ReadUsersAdded(users, passed, added)) {
    CountPrefixes(table, users);
    return;
  }
  for (PrefixTable::Line& line : table.Lines) line.PrefixCount = 0;
  table.Users = 0;
  CountPrefixes(table, passed->Prefixes());
  CountPrefixes(table, added.Prefixes());
}

}  // namespace vosket
