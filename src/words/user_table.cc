#include "words/user_table.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/process/parallel_work.h"
#include "platform/process/threads.h"
#include "words/text_ranks.h"

namespace vosket {

namespace {

void SortByCounter(UserTable& table, RankingCounter counter) {
  table.StableSortByKeyDescending(
      [counter](const UserSummary& user) { return CounterValue(user, counter); });
}

void SortByText(UserTable& table, UserText text, bool ascending) {
  table.StableSortByText(text, ascending);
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

UserTable::UserTable(std::initializer_list<UserSummary> users) {
  Reserve(users.size());
  for (const UserSummary& user : users) Append(user);
}

void UserTable::Append(const UserSummary& user) {
  textRanks_ = {};
  order_.push_back(static_cast<std::uint32_t>(rows_.size()));
  rows_.push_back(user);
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
    textRanks_[kind] = vosket::RankTexts(rows_, static_cast<UserText>(kind));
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
  return rows_.emplace_back(UserSummary{});
}

void UserTable::Reserve(std::size_t users) {
  rows_.reserve(users);
  order_.reserve(users);
}

std::span<UserSummary> UserTable::AppendUnmadeUsers(std::size_t count) {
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
  // The rows of the users dropped stay where they are, named by no place of
  // the order: moving every kept row down to close the gaps would take one
  // thread through the whole table.
  const std::size_t firstRow = rows_.size() - kept.size();
  std::size_t to = order_.size() - kept.size();
  for (std::size_t n = 0; n < kept.size(); ++n) {
    if (kept[n] != 0) order_[to++] = static_cast<std::uint32_t>(firstRow + n);
  }
  order_.resize(to);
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

}  // namespace vosket
