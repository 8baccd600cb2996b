#include "userlists/phone_lists.h"

#include "output/bulletin_file.h"

namespace vosket {

namespace {

// The phone number starts in column 39.
constexpr std::size_t kPhoneIndent = 38;

}  // namespace

void WritePhoneList(BulletinFile& list, const UserOrder& users,
                    ShortText<36> UserSummary::*listedName) {
  // Written field by field: a list of every user makes no string per line.
  constexpr std::string_view kBlanks = "                                      ";
  static_assert(kBlanks.size() == kPhoneIndent);
  std::string previousPhone;
  users.ForEach([&](const UserSummary& user) {
    const std::string_view name = user.*listedName;
    list.Write(name);
    if (name.size() < kPhoneIndent) list.Write(kBlanks.substr(name.size()));
    list.Write(user.Phone);
    if (user.Phone == previousPhone) list.Write(" <- Duplicate");
    list.WriteLine();
    previousPhone = user.Phone;
  });
}

}  // namespace vosket
