#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vosket {

class RecordFile;
struct UserRecord;

/// The fields of one qualifying user that the rankings and lists use;
/// strings are cut to their field's length when copied.
struct UserSummary {
  std::string Name;         // 36
  std::string RealName;     // 36
  std::string Phone;        // 12
  std::string LastOnDate;   // 8
  std::string Address;      // 30
  std::string ZipCode;      // 10
  std::string CallingFrom;  // 30
  char Sex = 0;
  std::uint16_t Posts = 0;
  std::uint16_t Calls = 0;
  std::int32_t DownloadK = 0;
  std::uint16_t Downloads = 0;
  std::int32_t UploadK = 0;
  std::uint16_t Uploads = 0;
};

/// The current users in their current order, first to last. The words sort
/// it in place, so the order one word leaves decides ties for the next.
struct UserTable {
  std::vector<UserSummary> Users;
};

/// The counter a ranked bulletin orders by.
enum class RankingCounter { Posts, Calls, DownloadK, Downloads, UploadK, Uploads };

/// The value of `counter` for one user (the 16-bit counters unsigned, the
/// kilobyte counters signed).
std::int64_t CounterValue(const UserSummary& user, RankingCounter counter);

/// Loads records 2 to the last of the open USERS.DAT that are not deleted and
/// lie below `excludedSecurityLevel`, in file order. Record 1 is read and not
/// used, so a file of fewer than two records is RunError 100.
UserTable BuildUserTable(RecordFile& users, std::uint8_t excludedSecurityLevel);
void AppendUser(UserTable& table, const UserRecord& record);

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

/// Rows 1 to 15 of the ranking being printed (row k at index k - 1). Rows are
/// overwritten by each CopyTopFifteen and never cleared; rows no call has
/// filled hold an empty name and 0.
struct TopFifteenTable {
  static constexpr std::size_t kRows = 15;
  using Values = std::array<std::int64_t, kRows>;

  std::array<std::string, kRows> TopNames{};
  Values TopPosts{};
  Values TopCalls{};
  Values TopDownloadK{};
  Values TopDownloads{};
  Values TopUploadK{};
  Values TopUploads{};

  /// The value array of a counter (TopPosts for Posts, and so on).
  [[nodiscard]] const Values& ValuesOf(RankingCounter counter) const;
  Values& ValuesOf(RankingCounter counter);
};

/// Copies the first fifteen users of the current order into rows 1 to 15:
/// the name and the counter's value. Rows past the last user are untouched.
void CopyTopFifteen(const UserTable& table, RankingCounter counter, TopFifteenTable& top);

}  // namespace vosket
