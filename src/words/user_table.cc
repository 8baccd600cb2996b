#include "words/user_table.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "bbsdata/record_list.h"
#include "bbsdata/user_record.h"
#include "platform/files.h"
#include "platform/parallel_work.h"
#include "platform/threads.h"

namespace vosket {

namespace {

void SortByCounter(UserTable& table, RankingCounter counter) {
  table.StableSortByKeyDescending(
      [counter](const UserSummary& user) { return CounterValue(user, counter); });
}

/// Texts this few or fewer are put in order by comparing them.
constexpr std::size_t kFewTexts = 48;
/// The bytes of a text that one pass of the sort below looks at.
constexpr std::size_t kSliceBytes = 8;

/// A row, with the length of its text and eight of its bytes from where the
/// texts being sorted begin to differ, as a big-endian number (zeros after
/// the text's end).
struct TextSlice {
  std::uint64_t Bytes = 0;
  std::uint32_t Row = 0;
  std::uint32_t Length = 0;
};

/// Puts rows[first, last) in CP437 order of text(row), all of whose texts
/// agree in their first `depth` bytes: a radix sort of eight bytes at a
/// time, each run of texts alike in those bytes sorted again from eight
/// bytes further on, so that the texts are read about once per eight bytes
/// they share with others.
template <typename Text>
void SortRowsByText(std::vector<std::uint32_t>& rows, std::vector<TextSlice>& slices,
                    std::vector<TextSlice>& scratch, std::size_t first, std::size_t last,
                    std::size_t depth, const Text& text) {
  const auto from = [](std::size_t at) { return static_cast<std::ptrdiff_t>(at); };
  if (last - first <= kFewTexts) {
    std::sort(rows.begin() + from(first), rows.begin() + from(last),
              [&](std::uint32_t a, std::uint32_t b) {
                // The standard character traits compare char as unsigned char: CP437 order.
                return text(a).substr(depth) < text(b).substr(depth);
              });
    return;
  }
  for (std::size_t at = first; at < last; ++at) {
    const std::string_view view = text(rows[at]);
    std::uint64_t bytes = 0;
    for (std::size_t byte = depth; byte < depth + kSliceBytes; ++byte) {
      bytes = bytes << 8U | (byte < view.size() ? static_cast<unsigned char>(view[byte]) : 0U);
    }
    slices[at] = {bytes, rows[at], static_cast<std::uint32_t>(view.size())};
  }
  // Least significant byte first, each pass stable; a byte alike in every
  // slice needs no pass.
  for (unsigned shift = 0; shift < 64; shift += 8) {
    std::array<std::size_t, 257> start{};
    for (std::size_t at = first; at < last; ++at)
      ++start[((slices[at].Bytes >> shift) & 0xFFU) + 1];
    if (std::find(start.begin(), start.end(), last - first) != start.end()) continue;
    for (std::size_t digit = 1; digit < start.size(); ++digit) start[digit] += start[digit - 1];
    for (std::size_t at = first; at < last; ++at) {
      scratch[first + start[(slices[at].Bytes >> shift) & 0xFFU]++] = slices[at];
    }
    std::copy(scratch.begin() + from(first), scratch.begin() + from(last),
              slices.begin() + from(first));
  }
  // In a run of equal bytes, the texts that end within them differ only in
  // their length and come first, shortest first; those that go on are
  // sorted from eight bytes further.
  const std::size_t further = depth + kSliceBytes;
  for (std::size_t run = first; run < last;) {
    std::size_t end = run + 1;
    while (end < last && slices[end].Bytes == slices[run].Bytes) ++end;
    std::size_t place = run;
    if (end - run == 1) {
      rows[place] = slices[run].Row;
      run = end;
      continue;
    }
    for (std::size_t length = depth; length <= further; ++length) {
      for (std::size_t at = run; at < end; ++at) {
        if (std::max<std::size_t>(slices[at].Length, depth) == length) {
          rows[place++] = slices[at].Row;
        }
      }
    }
    const std::size_t goingOn = place;
    for (std::size_t at = run; at < end; ++at) {
      if (slices[at].Length > further) rows[place++] = slices[at].Row;
    }
    if (place - goingOn > 1) SortRowsByText(rows, slices, scratch, goingOn, place, further, text);
    run = end;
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

/// Record 1 is read only to stand on the first user, record 2.
constexpr std::size_t kFirstUser = 2;

UserTable BuildUserTable(RecordFile& users, std::uint8_t excludedSecurityLevel) {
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

void RequireFirstUser(RecordFile& users) {
  if (users.RecordCount() >= kFirstUser) return;
  // Fails as the table's loading fails, on the same record.
  UserRecord record;
  users.Seek(1);
  users.Read(record.Raw);
}

void AppendUser(UserTable& table, const UserRecord& record) {
  FillUser(table.AppendEmpty(), record);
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

UserTable::UserTable(const UserTable& other) {
  other.SettleRanks();
  rows_ = other.rows_;
  order_ = other.order_;
  textRanks_ = other.textRanks_;
}

UserTable::UserTable(UserTable&& other) noexcept {
  other.SettleRanks();
  rows_ = std::move(other.rows_);
  order_ = std::move(other.order_);
  textRanks_ = std::move(other.textRanks_);
}

UserTable& UserTable::operator=(const UserTable& other) {
  if (this != &other) *this = UserTable(other);
  return *this;
}

UserTable& UserTable::operator=(UserTable&& other) noexcept {
  if (this != &other) {
    SettleRanks();
    other.SettleRanks();
    rows_ = std::move(other.rows_);
    order_ = std::move(other.order_);
    textRanks_ = std::move(other.textRanks_);
  }
  return *this;
}

void UserTable::SettleRanks() const noexcept { textsRanked_.reset(); }

void UserTable::RankTextsAhead() {
  if (textsRanked_) return;
  textsRanked_ = StartThread([this] {
    try {
      RankTexts();
    } catch (...) {
      // Ranks that could not be made are made again by the next text sort.
    }
  });
}

void UserTable::StableSortByText(UserText text, bool ascending) {
  SettleRanks();
  if (std::any_of(textRanks_.begin(), textRanks_.end(),
                  [this](const std::vector<std::uint32_t>& ranks) {
                    return ranks.size() != rows_.size();
                  })) {
    RankTexts();
  }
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
    std::vector<TextSlice> slices(rows.size());
    std::vector<TextSlice> scratch(rows.size());
    SortRowsByText(rows, slices, scratch, 0, rows.size(), 0, text);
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

void UserTable::RestoreOrder(const UserOrder& order) { order_ = order.order_; }

UserSummary& UserTable::AppendEmpty() {
  textRanks_ = {};
  order_.push_back(static_cast<std::uint32_t>(rows_.size()));
  return rows_.emplace_back();
}

void UserTable::Reserve(std::size_t users) {
  rows_.reserve(users);
  order_.reserve(users);
}

std::span<UserSummary> UserTable::AppendEmptyUsers(std::size_t count) {
  textRanks_ = {};
  const std::size_t first = rows_.size();
  rows_.resize(first + count);
  order_.reserve(order_.size() + count);
  for (std::size_t row = first; row < rows_.size(); ++row) {
    order_.push_back(static_cast<std::uint32_t>(row));
  }
  return std::span<UserSummary>(rows_).subspan(first);
}

void UserTable::KeepLastUsers(std::span<const std::uint8_t> kept) {
  textRanks_ = {};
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
