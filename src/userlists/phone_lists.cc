#include "userlists/phone_lists.h"

#include "output/bulletin_file.h"

namespace vosket {

namespace {

// The phone number starts in column 39.
constexpr std::size_t kPhoneIndent = 38;

}  // namespace

void WritePhoneList(BulletinFile& list, const UserTable& table,
                    std::string UserSummary::*listedName) {
  std::string previousPhone;
  for (const UserSummary& user : table.Users) {
    std::string line = user.*listedName;
    if (line.size() < kPhoneIndent) line.append(kPhoneIndent - line.size(), ' ');
    line += user.Phone;
    if (user.Phone == previousPhone) line += " <- Duplicate";
    list.WriteLine(line);
    previousPhone = user.Phone;
  }
}

}  // namespace vosket
