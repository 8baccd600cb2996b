/*
 * Pins the byte layout of a short message record by comparing its raw bytes with what the
 * accessors store and return, including text that is too long and numbers at the edge of 16 bits.
 */
#include "shortmsg/short_message_record.h"

#include <gtest/gtest.h>

#include <string>

#include "support/record_bytes_text.h"

namespace vosket {
namespace {

TEST(ShortMessageRecord, FieldsAtTheirOffsets) {
  ShortMessageRecord record;
  record.SetMessageText("Hi!");
  record.SetRecipient(258);
  // 258 is 0x0102 and is stored low byte first, as 02 01. The three characters leave 157 of the
  // 160 text bytes zero.
  EXPECT_EQ(testing::RawBytes(record),
            std::string("\x03Hi!", 4) + std::string(157, '\0') + "\x02\x01");
  EXPECT_EQ(record.MessageText(), "Hi!");
  EXPECT_EQ(record.Recipient(), 258);
}

TEST(ShortMessageRecord, MessageIsCutTo160Characters) {
  ShortMessageRecord record;
  const std::string line = std::string(160, 'a') + std::string(40, 'b');
  record.SetMessageText(line);
  EXPECT_EQ(record.MessageText(), std::string(160, 'a'));
  EXPECT_EQ(record.Raw[0], 160);
  // The recipient's bytes are not touched by the longest message.
  EXPECT_EQ(record.Raw[161], 0);
  EXPECT_EQ(record.Raw[162], 0);
}

TEST(ShortMessageRecord, RecipientIsSignedSixteenBit) {
  ShortMessageRecord record;
  record.Raw[161] = 0xFF;
  record.Raw[162] = 0xFF;
  EXPECT_EQ(record.Recipient(), -1);
  record.SetRecipient(32767);
  EXPECT_EQ(record.Raw[161], 0xFF);
  EXPECT_EQ(record.Raw[162], 0x7F);
}

TEST(ShortMessageRecord, StoredLengthAboveTheFieldIsCut) {
  ShortMessageRecord record;
  // A length byte of 255 would reach past the 163 bytes of the record, so reading has to stop at
  // the capacity.
  record.Raw[0] = 255;
  EXPECT_EQ(record.MessageText().size(), 160U);
}

}  // namespace
}  // namespace vosket
