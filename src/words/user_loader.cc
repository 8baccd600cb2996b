#include "words/user_loader.h"

#include <cstddef>
#include <span>
#include <vector>

#include "bbsdata/record_list.h"
#include "bbsdata/user_record.h"
#include "platform/files.h"

namespace vosket {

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

}  // namespace vosket
