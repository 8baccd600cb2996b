#pragma once

#include <string>
#include <string_view>

#include "bbsdata/utility_config.h"
#include "words/user_table.h"

namespace vosket {

class BulletinFile;

/// USERS.LST: the framed heading under the BBS's name, then one pipe-colour
/// line per user in `users`' order (name, town, sex, last call).
void WriteUserList(BulletinFile& list, const UserOrder& users, const UtilityConfig& config,
                   std::string_view bbsName);

/// A_USER.LST and R_USER.LST: five lines per user of the order, headed by `listedName` (Name or
/// RealName), then address, town, postal code and phone, and a rule of hyphens.
void WriteAddressList(BulletinFile& list, const UserOrder& users,
                      ShortText<36> UserSummary::*listedName);

}  // namespace vosket
