/*
 * Loads user records into a table in memory, sorts it by one counter or text field, and copies its
 * leading rows into a ranking table. BuildUserTable filters the records and passes those it keeps
 * to AppendUser; the sorts then reorder the table, and CopyTopFifteen takes whatever rows stand
 * first. CopyTopFifteen does no sorting, so the sort for the same counter has to come before it.
 * Ties keep the order they had before the sort, which is file order for a freshly built table.
 */
#include "ranked/user_table.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

#include "bbsdata/user_record.h"
#include "platform/files.h"

namespace vosket {

namespace {

/// CP437 order: byte by byte as unsigned codes, a prefix before the longer string.
bool Cp437Less(std::string_view left, std::string_view right) {
  // Where char is signed, byte 0x84 would compare as -124 and land before 'A' (65); the cast makes
  // it 132, which puts it after.
  return std::lexicographical_compare(
      left.begin(), left.end(), right.begin(), right.end(),
      [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
}

// Sorts positions rather than the summaries, then moves each summary once
// into its place; `before(a, b)` says that user a goes strictly before user b.
template <typename Before>
void StableReorder(UserTable& table, Before before) {
  std::vector<std::size_t> order(table.Users.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // `before` gets old positions and may look into table.Users, so no summary may move until the
  // sort is done. Counters 5, 9, 5 in descending order give 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), before);
  std::vector<UserSummary> sorted;
  sorted.reserve(order.size());
  for (const std::size_t at : order) sorted.push_back(std::move(table.Users[at]));
  table.Users = std::move(sorted);
}

void SortByCounter(UserTable& table, RankingCounter counter) {
  // keys[i] belongs to the user at position i before sorting, and stays valid while the summaries
  // move.
  std::vector<std::int64_t> keys;
  keys.reserve(table.Users.size());
  for (const UserSummary& user : table.Users) keys.push_back(CounterValue(user, counter));
  StableReorder(table, [&keys](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
}

void SortByText(UserTable& table, std::string UserSummary::*field, bool ascending) {
  const std::vector<UserSummary>& users = table.Users;
  StableReorder(table, [&users, field, ascending](std::size_t a, std::size_t b) {
    const std::string& left = users[a].*field;
    const std::string& right = users[b].*field;
    // Descending swaps the arguments instead of negating the result: a negated test would put
    // equal strings before each other, which std::stable_sort does not allow.
    return ascending ? Cp437Less(left, right) : Cp437Less(right, left);
  });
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
  // A reference must name some array, so a value outside the cases gets the posts array, whereas
  // CounterValue answers 0.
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
  // The subtraction is unsigned and would wrap to a huge size for a count of 0 or 1. A count of 10
  // reserves 8 places, an estimate that filtering may leave partly unused.
  if (count > 2) table.Users.reserve(count - 2);
  while (!users.Eof()) {
    users.Read(record.Raw);
    // The limit itself is shut out: with 200, a user at level 199 stays and one at 200 is dropped.
    if (record.SecurityLevel() < excludedSecurityLevel && !record.Deleted()) {
      AppendUser(table, record);
    }
  }
  return table;
}

// Applies no filter of its own, so a direct caller must check security level and deletion first.
void AppendUser(UserTable& table, const UserRecord& record) {
  UserSummary user;
  user.Name = record.Name();
  user.RealName = record.RealName();
  user.Phone = record.Phone();
  user.LastOnDate = record.LastOnDate();
  user.Address = record.Address();
  user.ZipCode = record.ZipCode();
  user.CallingFrom = record.CallingFrom();
  user.Sex = record.Sex();
  user.Posts = record.Posts();
  user.Calls = record.Calls();
  user.DownloadK = record.DownloadK();
  user.Downloads = record.Downloads();
  user.UploadK = record.UploadK();
  user.Uploads = record.Uploads();
  table.Users.push_back(std::move(user));
}

void SortByPosts(UserTable& table) { SortByCounter(table, RankingCounter::Posts); }
void SortByCalls(UserTable& table) { SortByCounter(table, RankingCounter::Calls); }
void SortByDownloadK(UserTable& table) { SortByCounter(table, RankingCounter::DownloadK); }
void SortByDownloads(UserTable& table) { SortByCounter(table, RankingCounter::Downloads); }
void SortByUploadK(UserTable& table) { SortByCounter(table, RankingCounter::UploadK); }
void SortByUploads(UserTable& table) { SortByCounter(table, RankingCounter::Uploads); }
void SortByName(UserTable& table) { SortByText(table, &UserSummary::Name, true); }
void SortByRealName(UserTable& table) { SortByText(table, &UserSummary::RealName, true); }
// Phone numbers run in descending order, unlike the two name sorts: "555" comes before "212".
void SortByPhone(UserTable& table) { SortByText(table, &UserSummary::Phone, false); }

const TopFifteenTable::Values& TopFifteenTable::ValuesOf(RankingCounter counter) const {
  return ValuesIn(*this, counter);
}

TopFifteenTable::Values& TopFifteenTable::ValuesOf(RankingCounter counter) {
  return ValuesIn(*this, counter);
}

// Names share one array across all counters, so each call overwrites the names of the previous
// one, while the values go to the counter's own array.
void CopyTopFifteen(const UserTable& table, RankingCounter counter, TopFifteenTable& top) {
  TopFifteenTable::Values& values = top.ValuesOf(counter);
  // With 4 users only rows 0 to 3 are written; later rows keep what they held.
  const std::size_t rows = std::min(table.Users.size(), TopFifteenTable::kRows);
  for (std::size_t row = 0; row < rows; ++row) {
    top.TopNames[row] = table.Users[row].Name;
    values[row] = CounterValue(table.Users[row], counter);
  }
}

}  // namespace vosket
