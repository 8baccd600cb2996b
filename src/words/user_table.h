#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/process/threads.h"
#include "words/short_text.h"

namespace vosket {

/// The fields of one qualifying user that the rankings and lists use, held
/// in place (no allocation per user); strings are cut to their field's length.
struct UserSummary {
  ShortText<36> Name;
  ShortText<36> RealName;
  ShortText<12> Phone;
  ShortText<8> LastOnDate;
  ShortText<30> Address;
  ShortText<10> ZipCode;
  ShortText<30> CallingFrom;
  char Sex = 0;
  std::uint16_t Posts = 0;
  std::uint16_t Calls = 0;
  std::int32_t DownloadK = 0;
  std::uint16_t Downloads = 0;
  std::int32_t UploadK = 0;
  std::uint16_t Uploads = 0;
};

class UserOrder;

/// Allocates the table's rows as the standard allocator does, but leaves a
/// row added without a value unmade: the loading adds every user's row at
/// once and makes each in its part, side by side, so that the table's
/// memory is first touched by the threads that fill it and not by one
/// thread before them (see UserTable::AppendUnmadeUsers).
template <typename Row>
struct RowAllocator : std::allocator<Row> {
  RowAllocator() = default;
  template <typename Other>
  explicit RowAllocator(const RowAllocator<Other>& /*other*/) noexcept {}
  template <typename Other>
  struct rebind {  // NOLINT(readability-identifier-naming): the name the containers look for.
    using other = RowAllocator<Other>;  // NOLINT(readability-identifier-naming)
  };
  template <typename Made>
  void construct(Made* /*place*/) noexcept {  // NOLINT(readability-identifier-naming)
    static_assert(std::is_trivially_destructible_v<Made> && std::is_trivially_copyable_v<Made>,
                  "only rows of plain bytes may be left unmade");
  }
  template <typename Made, typename... Values>
  void construct(Made* place, Values&&... values) {  // NOLINT(readability-identifier-naming)
    std::construct_at(place, std::forward<Values>(values)...);
  }
};
using UserRows = std::vector<UserSummary, RowAllocator<UserSummary>>;

/// The texts of a user the lists are sorted by.
enum class UserText { Name, RealName, Phone };
inline constexpr std::size_t kUserTexts = 3;
/// The user's text of that kind; inline, for the rankings call it for every
/// user many times over.
inline std::string_view TextOf(const UserSummary& user, UserText text) {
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

/// The current users in their current order, first to last. The words sort
/// it in place, so the order one word leaves decides ties for the next. The
/// users stay where they were loaded; a sort reorders only their row numbers.
class UserTable {
 public:
  /// Walks the users in the current order.
  class Iterator {
   public:
    // The names a range-for and the standard algorithms look for.
    using value_type = UserSummary;          // NOLINT(readability-identifier-naming)
    using difference_type = std::ptrdiff_t;  // NOLINT(readability-identifier-naming)

    Iterator() = default;
    const UserSummary& operator*() const { return (*rows_)[*place_]; }
    const UserSummary* operator->() const { return &**this; }
    Iterator& operator++() {
      ++place_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++place_;
      return before;
    }
    friend bool operator==(const Iterator& left, const Iterator& right) {
      return left.place_ == right.place_;
    }

   private:
    friend class UserTable;
    friend class UserOrder;
    Iterator(const UserRows* rows, const std::uint32_t* place) : rows_(rows), place_(place) {}

    const UserRows* rows_ = nullptr;
    const std::uint32_t* place_ = nullptr;
  };

  UserTable() = default;
  /// A table of these users in this order.
  UserTable(std::initializer_list<UserSummary> users);
  // A table copied or moved has its texts' ranks, if being made, made first.
  UserTable(const UserTable& other);
  UserTable(UserTable&& other) noexcept;
  UserTable& operator=(const UserTable& other);
  UserTable& operator=(UserTable&& other) noexcept;
  ~UserTable() = default;

  [[nodiscard]] std::size_t Size() const { return order_.size(); }
  [[nodiscard]] bool Empty() const { return order_.empty(); }
  /// The user at `place` of the current order, counted from 0.
  const UserSummary& operator[](std::size_t place) const { return rows_[order_[place]]; }
  UserSummary& operator[](std::size_t place) { return rows_[order_[place]]; }
  // NOLINTNEXTLINE(readability-identifier-naming): the names a range-for looks for.
  [[nodiscard]] Iterator begin() const { return {&rows_, order_.data()}; }
  // NOLINTNEXTLINE(readability-identifier-naming)
  [[nodiscard]] Iterator end() const { return {&rows_, order_.data() + order_.size()}; }

  /// The current order, kept apart from the table: later sorts leave it as
  /// it is. It reads the users where they are, so the table must outlive it
  /// and add no user meanwhile.
  [[nodiscard]] UserOrder Order() const;
  /// Puts the users back in an order taken from this table since its last
  /// user was added, as a word that is carried out again was handed them.
  void RestoreOrder(const UserOrder& order);

  /// Adds a user after the last one.
  void Append(const UserSummary& user);
  /// Adds an empty user after the last one, to be filled in place.
  UserSummary& AppendEmpty();
  void Reserve(std::size_t users);
  /// Adds `count` users after the last one whose rows are not made yet:
  /// each must be made in place (std::construct_at) before anything else
  /// touches it; different threads may make different users at once.
  std::span<UserSummary> AppendUnmadeUsers(std::size_t count);
  /// Of the last kept.size() users, added by AppendUnmadeUsers with no sort
  /// since, keeps those whose byte is not 0, in their order, and drops the
  /// others from the order; their rows stay, unused, until the table goes.
  void KeepLastUsers(std::span<const std::uint8_t> kept);
  /// Puts the users in CP437 order of their `text`, ascending or descending;
  /// users of equal text keep their relative order. The first such sort
  /// ranks every user's texts of every kind, side by side, so that this sort
  /// and each later one is a linear sort of the ranks.
  void StableSortByText(UserText text, bool ascending);
  /// Ranks the texts on a thread of their own while the words that sort by
  /// counters go on; the first text sort waits for them. The table must not
  /// move or take users meanwhile. Where no thread can start, the first text
  /// sort ranks them itself.
  void RankTextsAhead();
  /// Puts the users in order, largest `key(user)` first, users of equal key
  /// in their relative order; for keys that fit a signed 32-bit number
  /// (every counter does). A radix sort, linear in the users.
  template <typename Key>
  void StableSortByKeyDescending(Key key) {
    std::vector<std::uint32_t> keys;
    keys.reserve(rows_.size());
    for (const UserSummary& user : rows_) {
      // Larger keys map to smaller unsigned ones, so ascending order is descending by key.
      const auto value = static_cast<std::uint32_t>(static_cast<std::int32_t>(key(user)));
      keys.push_back(~(value ^ 0x80000000U));
    }
    RadixSortAscending(keys);
  }

 private:
  /// Ranks every user's texts of each kind: the rank of a row's text among
  /// all rows' (equal texts, equal ranks), by row; made once, for all kinds.
  void RankTexts();
  /// Waits for the texts being ranked ahead, if they are.
  void SettleRanks() const noexcept;

  /// Stable sort of the order by keys[row], smallest first.
  void RadixSortAscending(const std::vector<std::uint32_t>& keys);

  UserRows rows_;
  std::vector<std::uint32_t> order_;
  /// By kind of text, empty until the first text sort or after a user is added.
  std::array<std::vector<std::uint32_t>, kUserTexts> textRanks_;
  /// The thread ranking the texts ahead; last, so that a table waits for
  /// it before anything it reads goes.
  mutable std::optional<Thread> textsRanked_;
};

/// The users of a table in the order it had when the order was taken; what a
/// list word formats while the words after it sort the table again.
class UserOrder {
 public:
  [[nodiscard]] std::size_t Size() const { return order_.size(); }
  // NOLINTNEXTLINE(readability-identifier-naming): the names a range-for looks for.
  [[nodiscard]] UserTable::Iterator begin() const { return {rows_, order_.data()}; }
  // NOLINTNEXTLINE(readability-identifier-naming)
  [[nodiscard]] UserTable::Iterator end() const { return {rows_, order_.data() + order_.size()}; }

  /// Calls each(user) for every user, in the order, as a range-for does. The
  /// users of a sorted order lie anywhere in the table, and one after another
  /// each would wait for its row to come from memory; so they are copied a
  /// block at a time into a buffer first, the rows of a block read side by
  /// side, and handed on from there.
  template <typename Each>
  void ForEach(Each each) const {
    std::array<UserSummary, kBlockUsers> block;
    for (std::size_t first = 0; first < order_.size(); first += kBlockUsers) {
      const std::size_t count = std::min(kBlockUsers, order_.size() - first);
      for (std::size_t n = 0; n < count; ++n) block[n] = (*rows_)[order_[first + n]];
      for (std::size_t n = 0; n < count; ++n) each(std::as_const(block[n]));
    }
  }

 private:
  friend class UserTable;
  /// Users copied at a time by ForEach: about 6 KiB, well inside the cache.
  static constexpr std::size_t kBlockUsers = 32;

  UserOrder(const UserRows* rows, std::vector<std::uint32_t> order)
      : rows_(rows), order_(std::move(order)) {}

  const UserRows* rows_;
  std::vector<std::uint32_t> order_;
};

/// The counter a ranked bulletin orders by.
enum class RankingCounter { Posts, Calls, DownloadK, Downloads, UploadK, Uploads };

/// The value of `counter` for one user (the 16-bit counters unsigned, the
/// kilobyte counters signed).
std::int64_t CounterValue(const UserSummary& user, RankingCounter counter);

// Stable sorts: users with equal keys keep the order they had before.
void SortByPosts(UserTable& table);      // largest first
void SortByCalls(UserTable& table);      // largest first
void SortByDownloadK(UserTable& table);  // largest first, signed
void SortByDownloads(UserTable& table);  // largest first
void SortByUploadK(UserTable& table);    // largest first, signed
void SortByUploads(UserTable& table);    // largest first
void SortByName(UserTable& table);       // ascending, CP437 byte order
void SortByRealName(UserTable& table);   // ascending, CP437 byte order
void SortByPhone(UserTable& table);      // descending, CP437 byte order

}  // namespace vosket
