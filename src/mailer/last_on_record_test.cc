/*
 * Checks the record's layout by placing raw bytes by hand and reading them back, then checks that
 * oversized values are cut.
 */
#include "mailer/last_on_record.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

TEST(LastOnRecord, ReadsFieldsAtTheirOffsets) {
  LastOnRecord record;
  record.Raw[0] = 0x40;  // CallNumber 0x00002540 = 9536
  record.Raw[1] = 0x25;
  const std::string_view name = "Night Owl";
  // The length byte comes first, so the text itself starts one byte later, at 5.
  record.Raw[4] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.Raw.begin() + 5);
  record.Raw[41] = 0x02;  // UserNumber 0x0102
  record.Raw[42] = 0x01;
  const std::string_view time = "07:25p";
  record.Raw[80] = static_cast<std::uint8_t>(time.size());
  std::copy(time.begin(), time.end(), record.Raw.begin() + 81);

  EXPECT_EQ(record.CallNumber(), 9536);
  EXPECT_EQ(record.CallerName(), "Night Owl");
  EXPECT_EQ(record.UserNumber(), 0x0102);
  EXPECT_EQ(record.LogonTime(), "07:25p");
}

TEST(LastOnRecord, FieldsStayInsideTheirCapacity) {
  LastOnRecord record;
  // A non-zero fill makes a stray write into the neighbouring bytes visible.
  record.Raw.fill(0xEE);
  record.SetCallNumber(-1);
  record.SetCallerName(std::string(40, 'N'));
  record.SetUserNumber(65535);
  // These 15 characters are cut to 11, which leaves a trailing space.
  record.SetLogonTime("07:25p and more");
  EXPECT_EQ(record.CallNumber(), -1);
  EXPECT_EQ(record.CallerName(), std::string(36, 'N'));
  EXPECT_EQ(record.UserNumber(), 65535);
  EXPECT_EQ(record.LogonTime(), "07:25p and ");
  // The bytes between the user number and the logon time are the BBS's.
  for (std::size_t i = 43; i < 80; ++i) EXPECT_EQ(record.Raw[i], 0xEE) << i;
}

}  // namespace
}  // namespace vosket
