#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "words/user_table.h"

namespace vosket {

class RecordFile;
struct UserRecord;

/// Loads records 2 to the last of the open USERS.DAT that are not deleted and
/// lie below `excludedSecurityLevel`, in file order. Record 1 is read and not
/// used, so a file of fewer than two records is RunError 100.
UserTable BuildUserTable(RecordFile& users, std::uint8_t excludedSecurityLevel);
void AppendUser(UserTable& table, const UserRecord& record);
/// Stops the run as BuildUserTable does on a file of fewer than two
/// records, without reading the users.
void RequireFirstUser(RecordFile& users);

/// What one word gathers from the records of USERS.DAT, one record after
/// another by its own rule: the run's one pass over the file hands it the
/// records there were at the start, and the word at its turn hands it those
/// the BBS has added since, into a scan of its own (ReadUsersAdded).
class UserScan {
 public:
  UserScan() = default;
  UserScan(const UserScan&) = delete;
  UserScan& operator=(const UserScan&) = delete;
  virtual ~UserScan() = default;

  /// The first record the word reads; the records before it are not its.
  [[nodiscard]] virtual std::size_t FirstRecord() const = 0;
  /// Before a reading of records [first, end) in `parts` parts; `first` is
  /// FirstRecord() or later.
  virtual void StartParts(std::size_t parts, std::size_t first, std::size_t end) = 0;
  /// Record `number` of part `part`. The parts are taken side by side, the
  /// records of one part one after another, in order.
  virtual void Take(std::size_t part, std::size_t number, const UserRecord& user) = 0;
  /// After the last record: joins the parts to what the scan holds, in
  /// record order.
  virtual void JoinParts() = 0;

  /// The record after the last one read for the scan.
  [[nodiscard]] std::size_t End() const { return end_; }

 private:
  friend void ScanUsers(const RecordFile& users, std::size_t first, std::size_t end,
                        std::span<UserScan* const> scans);
  std::size_t end_ = 0;
};

/// Reads records [first, end) of the open USERS.DAT once, in parts side by
/// side, and hands each record to each scan from the scan's FirstRecord on.
/// An error is the one a reading from the first record to the last would have
/// met first.
void ScanUsers(const RecordFile& users, std::size_t first, std::size_t end,
               std::span<UserScan* const> scans);
void ScanUsers(const RecordFile& users, std::size_t first, std::size_t end, UserScan& scan);

/// At a word's turn, with USERS.DAT opened anew by the word as `users`:
/// reads into `own` the records the BBS has added after those the pass read
/// into `passed` (the pass's scan of the same kind), and says true; the word
/// then joins the two. False, having read nothing, where there is no such
/// scan or the file holds fewer records now than the pass read (the BBS
/// wrote it anew): the word then reads the whole file itself, as it would
/// without the pass.
bool ReadUsersAdded(const RecordFile& users, const UserScan* passed, UserScan& own);

/// The run's one pass over USERS.DAT at its start: the user table, for a run
/// with a word that uses it, and the scans of the run's words that read the
/// file themselves (BDAY, SEX, NUMS, FD), from the records there were then.
class UserPass {
 public:
  /// Has the pass read `scan` for a word of the run; a second scan of the
  /// same kind is not kept, the first serving every word of that kind.
  void Add(std::unique_ptr<UserScan> scan);
  /// Reads the open USERS.DAT (whose first user RequireFirstUser has seen)
  /// once, for the table when `table` says so and for the scans added, and
  /// returns the table (empty without `table`); reads nothing where neither
  /// needs a record. Where the reading meets an error, no scan is kept, so
  /// that each word meets it at its turn, reading the file itself; the
  /// table is then loaded by BuildUserTable, which meets it here as the
  /// start of the run always has.
  UserTable Load(RecordFile& users, bool table, std::uint8_t excludedSecurityLevel);
  /// The pass's scan of type Scan, read whole; none where the pass took no
  /// such scan or met an error.
  template <typename Scan>
  [[nodiscard]] const Scan* Find() const {
    for (const std::unique_ptr<UserScan>& scan : scans_) {
      if (const auto* found = dynamic_cast<const Scan*>(scan.get())) return found;
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<UserScan>> scans_;
};

}  // namespace vosket
