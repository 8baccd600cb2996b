/*
 * Pins each counter to its offset with a record whose bytes all differ, then checks that the
 * setters leave the bytes around the counters alone.
 */
#include "mailer/mailer_activity_record.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

TEST(MailerActivityRecord, ReadsCountersAtTheirOffsets) {
  MailerActivityRecord record;
  for (std::size_t i = 0; i < MailerActivityRecord::kSize; ++i) {
    // The record has 224 bytes, so the index fits a byte without wrapping and a wrong offset gives
    // a wrong number.
    record.Raw[i] = static_cast<std::uint8_t>(i);
  }
  // Each counter is its offset's bytes read little-endian.
  EXPECT_EQ(record.InboundMailCalls(), 0xC5C4);
  EXPECT_EQ(record.OutboundMailCalls(), 0xC7C6);
  EXPECT_EQ(record.HumanCallers(), 0xC9C8);
  EXPECT_EQ(record.FilesReceived(), 0xCBCA);
  EXPECT_EQ(record.FilesSent(), 0xCDCC);
  EXPECT_EQ(record.CompletedSessions(), 0xCFCE);
  EXPECT_EQ(record.FailedSessions(), 0xD1D0);
  EXPECT_EQ(record.FileRequests(), 0xD3D2);
  // Offset 216 is 0xD8, so the bytes D8 D9 DA DB give 0xDBDAD9D8; the cast matches the signed
  // getter.
  EXPECT_EQ(record.BytesReceived(), static_cast<std::int32_t>(0xDBDAD9D8));
  EXPECT_EQ(record.BytesSent(), static_cast<std::int32_t>(0xDFDEDDDC));
}

TEST(MailerActivityRecord, SettersTouchOnlyTheirCounters) {
  MailerActivityRecord record;
  record.Raw.fill(0xAA);
  record.SetInboundMailCalls(1);
  record.SetOutboundMailCalls(2);
  record.SetHumanCallers(3);
  record.SetFilesReceived(4);
  record.SetFilesSent(5);
  record.SetCompletedSessions(6);
  record.SetFailedSessions(7);
  record.SetFileRequests(8);
  record.SetBytesReceived(-2);
  record.SetBytesSent(123456789);
  EXPECT_EQ(record.InboundMailCalls(), 1);
  EXPECT_EQ(record.FileRequests(), 8);
  EXPECT_EQ(record.BytesReceived(), -2);
  EXPECT_EQ(record.BytesSent(), 123456789);
  // These two loops cover the bytes before the counters and the four between the two groups.
  for (std::size_t i = 0; i < 196; ++i) EXPECT_EQ(record.Raw[i], 0xAA) << i;
  for (std::size_t i = 212; i < 216; ++i) EXPECT_EQ(record.Raw[i], 0xAA) << i;
}

}  // namespace
}  // namespace vosket
