#pragma once

#include <string>

#include "words/user_table.h"

namespace vosket {

class BulletinFile;

/// A_PHONE.LST and R_PHONE.LST: one line per user of the order, `listedName` (Name or RealName)
/// padded to column 39, the phone as stored, and " <- Duplicate" when it equals the phone of the
/// line before (the empty number counts as the one before the first line).
void WritePhoneList(BulletinFile& list, const UserOrder& users,
                    ShortText<36> UserSummary::*listedName);

}  // namespace vosket
