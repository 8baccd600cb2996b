#include "words/user_table.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "bbsdata/record_list.h"
#include "bbsdata/user_record.h"
#include "platform/files.h"

namespace vosket {

namespace {

void SortByCounter(UserTable& table, RankingCounter counter) {
  table.StableSortByKeyDescending(
      [counter](const UserSummary& user) { return CounterValue(user, counter); });
}

template <std::size_t N>
void SortByText(UserTable& table, ShortText<N> UserSummary::*field, bool ascending) {
  table.StableSortByText([field](const UserSummary& user) { return (user.*field).View(); },
                         ascending);
}

// The value array of a counter, for the const and the mutable table alike.
template <typename Table>
auto& ValuesIn(Table& top, RankingCounter counter) {
  switch (counter) {
    case RankingCounter::Posts:
      return top.TopPosts;
    case RankingCounter::Calls:
      return top.TopCalls;
    case RankingCounter::DownloadK:
      return top.TopDownloadK;
    case RankingCounter::Downloads:
      return top.TopDownloads;
    case RankingCounter::UploadK:
      return top.TopUploadK;
    case RankingCounter::Uploads:
      return top.TopUploads;
  }
  return top.TopPosts;
}

}  // namespace

std::int64_t CounterValue(const UserSummary& user, RankingCounter counter) {
  switch (counter) {
    case RankingCounter::Posts:
      return user.Posts;
    case RankingCounter::Calls:
      return user.Calls;
    case RankingCounter::DownloadK:
      return user.DownloadK;
    case RankingCounter::Downloads:
      return user.Downloads;
    case RankingCounter::UploadK:
      return user.UploadK;
    case RankingCounter::Uploads:
      return user.Uploads;
  }
  return 0;
}

namespace {

bool Qualifies(const UserRecord& record, std::uint8_t excludedSecurityLevel) {
  return record.SecurityLevel() < excludedSecurityLevel && !record.Deleted();
}

void FillUser(UserSummary& user, const UserRecord& record) {
  user.Name = record.NameView();
  user.RealName = record.RealNameView();
  user.Phone = record.PhoneView();
  user.LastOnDate = record.LastOnDateView();
  user.Address = record.AddressView();
  user.ZipCode = record.ZipCodeView();
  user.CallingFrom = record.CallingFromView();
  user.Sex = record.Sex();
  user.Posts = record.Posts();
  user.Calls = record.Calls();
  user.DownloadK = record.DownloadK();
  user.Downloads = record.Downloads();
  user.UploadK = record.UploadK();
  user.Uploads = record.Uploads();
}

}  // namespace

UserTable BuildUserTable(RecordFile& users, std::uint8_t excludedSecurityLevel) {
  constexpr std::size_t kFirstUser = 2;
  UserTable table;
  UserRecord record;
  // Record 1 is read only to stand on the first user; a file without it stops the run.
  users.Seek(1);
  users.Read(record.Raw);
  const std::size_t count = users.RecordCount();
  if (count > kFirstUser) {
    // The records there were at the opening, side by side: each record's
    // user goes to its own row, and the rows of the users left out go after.
    const std::span<UserSummary> rows = table.AppendEmptyUsers(count - kFirstUser);
    std::vector<std::uint8_t> kept(rows.size(), 0);
    struct NoResult {};
    ScanRecordsInParts<NoResult, UserRecord>(
        users, kFirstUser, [&](NoResult&, std::size_t number, const UserRecord& user) {
          if (!Qualifies(user, excludedSecurityLevel)) return;
          FillUser(rows[number - kFirstUser], user);
          kept[number - kFirstUser] = 1;
        });
    table.KeepLastUsers(kept);
  }
  // The users the BBS may have added since, one after another.
  while (!users.Eof()) {
    users.Read(record.Raw);
    if (Qualifies(record, excludedSecurityLevel)) AppendUser(table, record);
  }
  return table;
}

void AppendUser(UserTable& table, const UserRecord& record) {
  FillUser(table.AppendEmpty(), record);
}

UserTable::UserTable(std::initializer_list<UserSummary> users) {
  Reserve(users.size());
  for (const UserSummary& user : users) Append(user);
}

void UserTable::Append(const UserSummary& user) {
  order_.push_back(static_cast<std::uint32_t>(rows_.size()));
  rows_.push_back(user);
}

UserTable::TextKey UserTable::MakeTextKey(std::string_view text, std::uint32_t row,
                                          std::size_t place) {
  std::array<unsigned char, kTextKeyBytes> bytes{};
  std::copy_n(text.begin(), std::min(text.size(), bytes.size()), bytes.begin());
  const auto bigEndian = [&bytes](std::size_t first) {
    std::uint64_t value = 0;
    for (std::size_t at = first; at < first + 8; ++at) value = value << 8 | bytes[at];
    return value;
  };
  TextKey key;
  for (std::size_t word = 0; word < kTextKeyWords; ++word) key.Words[word] = bigEndian(word * 8);
  key.Row = row;
  key.Place = static_cast<std::uint32_t>(place);
  key.Length = static_cast<std::uint32_t>(text.size());
  return key;
}

int UserTable::CompareTextKeys(const TextKey& a, const TextKey& b) {
  // Where the first 32 bytes differ, the zeros after a shorter text put it
  // first, as CP437 order does. Where they are alike, a text of 32 bytes or
  // fewer is the beginning of the other: the shorter one goes first.
  for (std::size_t word = 0; word < kTextKeyWords; ++word) {
    if (a.Words[word] != b.Words[word]) return a.Words[word] < b.Words[word] ? -1 : 1;
  }
  if (a.Length <= kTextKeyBytes || b.Length <= kTextKeyBytes) {
    return a.Length < b.Length ? -1 : a.Length > b.Length ? 1 : 0;
  }
  return 0;
}

void UserTable::RadixSortAscending(const std::vector<std::uint32_t>& keys) {
  // Least significant byte first; each pass keeps the order of equal bytes,
  // so the whole sort is stable. A byte that is the same for every user
  // (the high bytes of the 16-bit counters) needs no pass.
  std::vector<std::uint32_t> sorted(order_.size());
  for (unsigned shift = 0; shift < 32; shift += 8) {
    std::array<std::size_t, 257> start{};
    for (const std::uint32_t row : order_) ++start[((keys[row] >> shift) & 0xFFU) + 1];
    if (std::find(start.begin(), start.end(), order_.size()) != start.end()) continue;
    for (std::size_t digit = 1; digit < start.size(); ++digit) start[digit] += start[digit - 1];
    for (const std::uint32_t row : order_) sorted[start[(keys[row] >> shift) & 0xFFU]++] = row;
    order_.swap(sorted);
  }
}

UserOrder UserTable::Order() const { return {&rows_, order_}; }

UserSummary& UserTable::AppendEmpty() {
  order_.push_back(static_cast<std::uint32_t>(rows_.size()));
  return rows_.emplace_back();
}

void UserTable::Reserve(std::size_t users) {
  rows_.reserve(users);
  order_.reserve(users);
}

std::span<UserSummary> UserTable::AppendEmptyUsers(std::size_t count) {
  const std::size_t first = rows_.size();
  rows_.resize(first + count);
  order_.reserve(order_.size() + count);
  for (std::size_t row = first; row < rows_.size(); ++row) {
    order_.push_back(static_cast<std::uint32_t>(row));
  }
  return std::span<UserSummary>(rows_).subspan(first);
}

void UserTable::KeepLastUsers(std::span<const std::uint8_t> kept) {
  // Their rows are the last ones and the last in the order, in row order.
  const std::size_t first = rows_.size() - kept.size();
  std::size_t to = first;
  for (std::size_t n = 0; n < kept.size(); ++n) {
    if (kept[n] == 0) continue;
    if (to != first + n) rows_[to] = rows_[first + n];
    ++to;
  }
  const std::size_t dropped = rows_.size() - to;
  rows_.resize(to);
  order_.resize(order_.size() - dropped);
}

void SortByPosts(UserTable& table) { SortByCounter(table, RankingCounter::Posts); }
void SortByCalls(UserTable& table) { SortByCounter(table, RankingCounter::Calls); }
void SortByDownloadK(UserTable& table) { SortByCounter(table, RankingCounter::DownloadK); }
void SortByDownloads(UserTable& table) { SortByCounter(table, RankingCounter::Downloads); }
void SortByUploadK(UserTable& table) { SortByCounter(table, RankingCounter::UploadK); }
void SortByUploads(UserTable& table) { SortByCounter(table, RankingCounter::Uploads); }
void SortByName(UserTable& table) { SortByText(table, &UserSummary::Name, true); }
void SortByRealName(UserTable& table) { SortByText(table, &UserSummary::RealName, true); }
void SortByPhone(UserTable& table) { SortByText(table, &UserSummary::Phone, false); }

const TopFifteenTable::Values& TopFifteenTable::ValuesOf(RankingCounter counter) const {
  return ValuesIn(*this, counter);
}

TopFifteenTable::Values& TopFifteenTable::ValuesOf(RankingCounter counter) {
  return ValuesIn(*this, counter);
}

void CopyTopFifteen(const UserTable& table, RankingCounter counter, TopFifteenTable& top) {
  TopFifteenTable::Values& values = top.ValuesOf(counter);
  const std::size_t rows = std::min(table.Size(), TopFifteenTable::kRows);
  for (std::size_t row = 0; row < rows; ++row) {
    top.TopNames[row] = table[row].Name.Text();
    values[row] = CounterValue(table[row], counter);
  }
}

}  // namespace vosket
