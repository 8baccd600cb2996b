#pragma once

#include <cstdint>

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

}  // namespace vosket
