#include "words/user_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "bbsdata/user_record.h"
#include "platform/files.h"
#include "platform/parallel_work.h"

namespace vosket {

namespace {

void SortByCounter(UserTable& table, RankingCounter counter) {
  table.StableSortByKeyDescending(
      [counter](const UserSummary& user) { return CounterValue(user, counter); });
}

/// Texts this short or shorter are put in order by comparing them.
constexpr std::size_t kFewTexts = 32;

/// Puts rows[first, last) in CP437 order of text(row), all of whose texts
/// agree in their first `depth` bytes: a most-significant-byte radix sort,
/// which reads each byte of the texts about once and allocates nothing.
template <typename Text>
void SortRowsByText(std::vector<std::uint32_t>& rows, std::vector<std::uint32_t>& scratch,
                    std::size_t first, std::size_t last, std::size_t depth, const Text& text) {
  if (last - first <= kFewTexts) {
    std::sort(rows.begin() + static_cast<std::ptrdiff_t>(first),
              rows.begin() + static_cast<std::ptrdiff_t>(last),
              [&](std::uint32_t a, std::uint32_t b) {
                // The standard character traits compare char as unsigned char: CP437 order.
                return text(a).substr(depth) < text(b).substr(depth);
              });
    return;
  }
  // Bucket 0 holds the texts that end before `depth`, bucket b + 1 those
  // whose byte there is b.
  const auto bucketOf = [&](std::uint32_t row) -> std::size_t {
    const std::string_view view = text(row);
    return depth < view.size() ? static_cast<unsigned char>(view[depth]) + 1U : 0U;
  };
  std::array<std::size_t, 258> start{};
  for (std::size_t at = first; at < last; ++at) ++start[bucketOf(rows[at]) + 1];
  for (std::size_t bucket = 1; bucket < start.size(); ++bucket) start[bucket] += start[bucket - 1];
  std::array<std::size_t, 258> next = start;
  for (std::size_t at = first; at < last; ++at) {
    scratch[first + next[bucketOf(rows[at])]++] = rows[at];
  }
  std::copy(scratch.begin() + static_cast<std::ptrdiff_t>(first),
            scratch.begin() + static_cast<std::ptrdiff_t>(last),
            rows.begin() + static_cast<std::ptrdiff_t>(first));
  // The texts that ended are all alike; each other bucket goes on one byte further.
  for (std::size_t bucket = 1; bucket < 257; ++bucket) {
    if (start[bucket + 1] - start[bucket] > 1) {
      SortRowsByText(rows, scratch, first + start[bucket], first + start[bucket + 1], depth + 1,
                     text);
    }
  }
}

void SortByText(UserTable& table, UserText text, bool ascending) {
  table.StableSortByText(text, ascending);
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

UserTable BuildUserTable(RecordFile& users, std::uint8_t excludedSecurityLevel) {
  UserTable table;
  UserRecord record;
  // Record 1 is read only to stand on the first user; a file without it stops the run.
  users.Seek(1);
  users.Read(record.Raw);
  const std::size_t count = users.RecordCount();
  if (count > 2) table.Reserve(count - 2);
  while (!users.Eof()) {
    users.Read(record.Raw);
    if (record.SecurityLevel() < excludedSecurityLevel && !record.Deleted()) {
      AppendUser(table, record);
    }
  }
  return table;
}

void AppendUser(UserTable& table, const UserRecord& record) {
  UserSummary& user = table.AppendEmpty();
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

UserTable::UserTable(std::initializer_list<UserSummary> users) {
  Reserve(users.size());
  for (const UserSummary& user : users) Append(user);
}

void UserTable::Append(const UserSummary& user) {
  textRanks_ = {};
  order_.push_back(static_cast<std::uint32_t>(rows_.size()));
  rows_.push_back(user);
}

std::string_view TextOf(const UserSummary& user, UserText text) {
  switch (text) {
    case UserText::Name:
      return user.Name.View();
    case UserText::RealName:
      return user.RealName.View();
    case UserText::Phone:
      return user.Phone.View();
  }
  return {};
}

void UserTable::StableSortByText(UserText text, bool ascending) {
  if (textRanks_[0].size() != rows_.size()) RankTexts();
  const std::vector<std::uint32_t>& ranks = textRanks_[static_cast<std::size_t>(text)];
  // A list word often sorts what the word before sorted the same way
  // (USER- after USERS, PH+ after PH-): that order stays as it is.
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    return ascending ? ranks[a] < ranks[b] : ranks[a] > ranks[b];
  };
  if (std::adjacent_find(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return before(b, a);
      }) == order_.end()) {
    return;
  }
  if (ascending) {
    RadixSortAscending(ranks);
    return;
  }
  std::vector<std::uint32_t> keys(ranks.size());
  std::transform(ranks.begin(), ranks.end(), keys.begin(),
                 [](std::uint32_t rank) { return ~rank; });
  RadixSortAscending(keys);
}

void UserTable::RankTexts() {
  RunInParallel(kUserTexts, [this](std::size_t kind) {
    const auto text = [this, kind](std::uint32_t row) {
      return TextOf(rows_[row], static_cast<UserText>(kind));
    };
    std::vector<std::uint32_t> rows(rows_.size());
    for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = static_cast<std::uint32_t>(row);
    std::vector<std::uint32_t> scratch(rows.size());
    SortRowsByText(rows, scratch, 0, rows.size(), 0, text);
    std::vector<std::uint32_t>& ranks = textRanks_[kind];
    ranks.assign(rows.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t at = 1; at < rows.size(); ++at) {
      if (text(rows[at]) != text(rows[at - 1])) ++rank;
      ranks[rows[at]] = rank;
    }
  });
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
  textRanks_ = {};
  order_.push_back(static_cast<std::uint32_t>(rows_.size()));
  return rows_.emplace_back();
}

void UserTable::Reserve(std::size_t users) {
  rows_.reserve(users);
  order_.reserve(users);
}

void SortByPosts(UserTable& table) { SortByCounter(table, RankingCounter::Posts); }
void SortByCalls(UserTable& table) { SortByCounter(table, RankingCounter::Calls); }
void SortByDownloadK(UserTable& table) { SortByCounter(table, RankingCounter::DownloadK); }
void SortByDownloads(UserTable& table) { SortByCounter(table, RankingCounter::Downloads); }
void SortByUploadK(UserTable& table) { SortByCounter(table, RankingCounter::UploadK); }
void SortByUploads(UserTable& table) { SortByCounter(table, RankingCounter::Uploads); }
void SortByName(UserTable& table) { SortByText(table, UserText::Name, true); }
void SortByRealName(UserTable& table) { SortByText(table, UserText::RealName, true); }
void SortByPhone(UserTable& table) { SortByText(table, UserText::Phone, false); }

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
