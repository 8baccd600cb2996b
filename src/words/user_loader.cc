#include "words/user_loader.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "bbsdata/user_record.h"
#include "platform/files/files.h"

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

/// Record 1 is read only to stand on the first user, record 2.
constexpr std::size_t kFirstUser = 2;

/// The table's users, each record's user in its own row, side by side; the
/// rows of the users left out are dropped once every part is read.
class TableScan final : public UserScan {
 public:
  TableScan(UserTable& table, std::uint8_t excludedSecurityLevel)
      : table_(table), excludedSecurityLevel_(excludedSecurityLevel) {}

  [[nodiscard]] std::size_t FirstRecord() const override { return kFirstUser; }
  void StartParts(std::size_t /*parts*/, std::size_t first, std::size_t end) override {
    first_ = first;
    rows_ = table_.AppendUnmadeUsers(end - first);
    kept_.assign(rows_.size(), 0);
  }
  void Take(std::size_t /*part*/, std::size_t number, const UserRecord& user) override {
    // Every record's row is made here, by the part that reads it.
    UserSummary& row = *std::construct_at(&rows_[number - first_]);
    if (!Qualifies(user, excludedSecurityLevel_)) return;
    FillUser(row, user);
    kept_[number - first_] = 1;
  }
  void JoinParts() override {
    table_.KeepLastUsers(kept_);
    rows_ = {};
    kept_ = {};
  }

 private:
  UserTable& table_;
  std::uint8_t excludedSecurityLevel_;
  std::size_t first_ = 0;
  std::span<UserSummary> rows_;
  std::vector<std::uint8_t> kept_;
};

}  // namespace

UserTable BuildUserTable(RecordFile& users, std::uint8_t excludedSecurityLevel) {
  UserTable table;
  UserRecord record;
  // Record 1 is read only to stand on the first user; a file without it stops the run.
  users.Seek(1);
  users.Read(record.Raw);
  // The records there were at the opening, side by side.
  const std::size_t count = users.RecordCount();
  TableScan scan(table, excludedSecurityLevel);
  ScanUsers(users, kFirstUser, count, scan);
  users.Seek(std::max(kFirstUser, count));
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

void ScanUsers(const RecordFile& users, std::size_t first, std::size_t end,
               std::span<UserScan* const> scans) {
  end = std::max(first, end);
  const std::size_t count = end - first;
  const std::size_t parts = RecordPartCount(count, UserRecord::kSize);
  for (UserScan* scan : scans) {
    const std::size_t from = std::max(first, scan->FirstRecord());
    scan->StartParts(parts, from, std::max(from, end));
  }
  ReadRecordsInParts(users, first, count,
                     [&](std::size_t part, std::size_t at, std::span<const std::uint8_t> bytes) {
                       UserRecord record;
                       for (std::size_t offset = 0; offset < bytes.size();
                            offset += UserRecord::kSize) {
                         std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                     UserRecord::kSize, record.Raw.begin());
                         const std::size_t number = at + offset / UserRecord::kSize;
                         for (UserScan* scan : scans) {
                           if (number >= scan->FirstRecord()) scan->Take(part, number, record);
                         }
                       }
                     });
  for (UserScan* scan : scans) {
    scan->JoinParts();
    scan->end_ = end;
  }
}

void ScanUsers(const RecordFile& users, std::size_t first, std::size_t end, UserScan& scan) {
  UserScan* const scans[] = {&scan};
  ScanUsers(users, first, end, scans);
}

bool ReadUsersAdded(const RecordFile& users, const UserScan* passed, UserScan& own) {
  if (passed == nullptr) return false;
  const std::size_t count = users.RecordCount();
  if (count < passed->End()) return false;
  ScanUsers(users, passed->End(), count, own);
  return true;
}

void UserPass::Add(std::unique_ptr<UserScan> scan) {
  const UserScan& added = *scan;
  const bool kept = std::any_of(scans_.begin(), scans_.end(), [&](const auto& other) {
    const UserScan& same = *other;
    return typeid(same) == typeid(added);
  });
  if (!kept) scans_.push_back(std::move(scan));
}

UserTable UserPass::Load(RecordFile& users, bool table, std::uint8_t excludedSecurityLevel) {
  UserTable loaded;
  if (!table && scans_.empty()) return loaded;
  TableScan tableScan(loaded, excludedSecurityLevel);
  std::vector<UserScan*> scans;
  if (table) scans.push_back(&tableScan);
  for (const std::unique_ptr<UserScan>& scan : scans_) scans.push_back(scan.get());
  // Record 1, on which the table, SEX and NUMS stand, is read with the rest.
  std::size_t first = 1;
  for (const UserScan* scan : scans) first = std::min(first, scan->FirstRecord());
  try {
    ScanUsers(users, first, users.RecordCount(), scans);
  } catch (...) {
    // Whatever the reading met, each word meets it again where it always
    // has: the table's loading here, the other words at their turns.
    scans_.clear();
    if (!table) return UserTable{};
    return BuildUserTable(users, excludedSecurityLevel);
  }
  return loaded;
}

}  // namespace vosket
