#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/files/files.h"
#include "support/io_counts.h"
#include "support/record_bytes_text.h"
#include "support/temp_directory.h"
#include "words/user_loader.h"
#include "words/user_table.h"

namespace vosket::testing {

// The users and tables the tests of the user table, its loading, its text
// ranks and the top fifteen make.

inline UserRecord MakeUser(std::string_view name, std::uint8_t level = 10, bool deleted = false) {
  UserRecord record;
  record.SetName(name);
  record.SetSecurityLevel(level);
  record.SetDeleted(deleted);
  return record;
}

/// A board of users over many blocks: deleted users and users at every
/// security level.
inline std::vector<UserRecord> ManyUsers(std::size_t count) {
  std::vector<UserRecord> records;
  for (std::size_t n = 0; n < count; ++n) {
    UserRecord record =
        MakeUser("USER " + std::to_string(n), static_cast<std::uint8_t>(n % 256), n % 7 == 3);
    record.SetRealName("Real " + std::to_string(n * 31));
    record.SetPhone(std::to_string(100 + n % 900) + "-555-0000");
    record.SetCallingFrom(n % 2 == 0 ? "Springfield" : "Shelbyville");
    record.SetSex(n % 3 == 0 ? 'F' : 'M');
    record.SetPosts(static_cast<std::uint16_t>(n * 7));
    record.SetDownloadK(-static_cast<std::int32_t>(n));
    record.SetUploads(static_cast<std::uint16_t>(n % 13));
    records.push_back(record);
  }
  return records;
}

/// The users' names, in the table's order.
inline std::vector<std::string> Names(const UserTable& table) {
  std::vector<std::string> names;
  for (const UserSummary& user : table) names.push_back(user.Name.Text());
  return names;
}

/// Every field of every user, in the table's order.
inline std::vector<std::string> Fields(const UserTable& table) {
  std::vector<std::string> fields;
  for (const UserSummary& user : table) {
    fields.push_back(user.Name.Text() + "|" + user.RealName.Text() + "|" + user.Phone.Text() + "|" +
                     user.LastOnDate.Text() + "|" + user.Address.Text() + "|" +
                     user.ZipCode.Text() + "|" + user.CallingFrom.Text() + "|" + user.Sex + "|" +
                     std::to_string(user.Posts) + "|" + std::to_string(user.Calls) + "|" +
                     std::to_string(user.DownloadK) + "|" + std::to_string(user.Downloads) + "|" +
                     std::to_string(user.UploadK) + "|" + std::to_string(user.Uploads));
  }
  return fields;
}

/// A table of users of these names and nothing else, in this order.
inline UserTable TableOfNames(const std::vector<std::string>& names) {
  UserTable table;
  for (const std::string& name : names) {
    UserSummary user;
    user.Name = name;
    table.Append(user);
  }
  return table;
}

/// The counter sorts, each with its counter.
struct CounterSort {
  RankingCounter counter;
  void (*sort)(UserTable&);
};
inline constexpr CounterSort kCounterSorts[] = {
    {RankingCounter::Posts, SortByPosts},         {RankingCounter::Calls, SortByCalls},
    {RankingCounter::DownloadK, SortByDownloadK}, {RankingCounter::Downloads, SortByDownloads},
    {RankingCounter::UploadK, SortByUploadK},     {RankingCounter::Uploads, SortByUploads},
};

/// What a word's turn gives, and the bytes of USERS.DAT it read.
template <typename Result>
struct TurnAfterPass {
  Result Given;
  std::uint64_t Read = 0;
};

/// The run's pass over USERS.DAT and a word's turn after it, in a directory
/// of its own: `scan` reads the file holding `before`, as the pass does at
/// the start of the run; then the file holds `after` (the users added since,
/// or the file written anew) and `turn` gets it opened anew, as the word
/// opens it at its turn.
template <typename Turn>
auto PassThenTurn(UserScan& scan, const std::vector<UserRecord>& before,
                  const std::vector<UserRecord>& after, Turn turn) {
  const TempDirectory directory(true);
  directory.WriteFile("USERS.DAT", RecordFileBytes(before));
  {
    const RecordFile atTheStart = RecordFile::Open("USERS.DAT", UserRecord::kSize);
    ScanUsers(atTheStart, scan.FirstRecord(), atTheStart.RecordCount(), scan);
  }
  directory.WriteFile("USERS.DAT", RecordFileBytes(after));
  RecordFile atItsTurn = RecordFile::Open("USERS.DAT", UserRecord::kSize);
  const IoCounts reads;
  auto given = turn(atItsTurn);
  return TurnAfterPass<decltype(given)>{std::move(given), reads.BytesRead("USERS.DAT")};
}

/// The first `count` of `records`.
inline std::vector<UserRecord> FirstOf(const std::vector<UserRecord>& records, std::size_t count) {
  return {records.begin(), records.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace vosket::testing
