#include "mailer/last_call_record.h"

#include <gtest/gtest.h>

#include <string>

namespace vosket {
namespace {

LastCallRecord PatternRecord() {
  LastCallRecord record;
  for (std::size_t i = 0; i < LastCallRecord::kSize; ++i) {
    record.Raw[i] = static_cast<std::uint8_t>(0x80 + i);
  }
  return record;
}

TEST(LastCallRecord, ReadsFieldsAtTheirOffsets) {
  LastCallRecord record;
  const std::string_view label = "Zed #7";
  record.Raw[0] = static_cast<std::uint8_t>(label.size());
  std::copy(label.begin(), label.end(), record.Raw.begin() + 1);
  const std::string_view info = "Calls to System > 12";
  record.Raw[31] = static_cast<std::uint8_t>(info.size());
  std::copy(info.begin(), info.end(), record.Raw.begin() + 32);
  record.Raw[72] = 212;
  record.Raw[74] = 0x2B;  // 555
  record.Raw[75] = 0x02;
  record.Raw[76] = 147;
  record.Raw[80] = 0x50;  // 18,000
  record.Raw[81] = 0x46;

  EXPECT_EQ(record.CallerLabel(), "Zed #7");
  EXPECT_EQ(record.CallerInfo(), "Calls to System > 12");
  EXPECT_EQ(record.PhoneArea(), 212);
  EXPECT_EQ(record.PhoneExchange(), 555);
  EXPECT_EQ(record.PhoneLine(), 147);
  EXPECT_EQ(record.LastCallTime(), 18000);
}

TEST(LastCallRecord, SettersKeepEveryOtherByte) {
  LastCallRecord record = PatternRecord();
  record.SetCallerLabel("Zed #7");
  record.SetCallerInfo("Calls to System > 9");
  record.SetPhoneArea(0x0102);
  record.SetPhoneExchange(0x0304);
  record.SetPhoneLine(0x0506);
  record.SetLastCallTime(0x0708090A);

  LastCallRecord expected = PatternRecord();
  expected.Raw[0] = 6;
  std::string_view text = "Zed #7";
  std::copy(text.begin(), text.end(), expected.Raw.begin() + 1);
  expected.Raw[31] = 19;
  text = "Calls to System > 9";
  std::copy(text.begin(), text.end(), expected.Raw.begin() + 32);
  const std::uint8_t numbers[] = {0x02, 0x01, 0x04, 0x03, 0x06, 0x05};
  std::copy(std::begin(numbers), std::end(numbers), expected.Raw.begin() + 72);
  const std::uint8_t time[] = {0x0A, 0x09, 0x08, 0x07};
  std::copy(std::begin(time), std::end(time), expected.Raw.begin() + 80);
  // Bytes 7-30 and 51-71 (past the new lengths) and 78-79 are as read.
  EXPECT_EQ(record.Raw, expected.Raw);
  EXPECT_EQ(record.Raw[78], 0x80 + 78);
  EXPECT_EQ(record.Raw[79], 0x80 + 79);
}

TEST(LastCallRecord, LabelIsCutToThirtyCharacters) {
  LastCallRecord record;
  record.SetCallerLabel(std::string(35, 'L'));
  EXPECT_EQ(record.CallerLabel(), std::string(30, 'L'));
  EXPECT_EQ(record.Raw[31], 0);
}

}  // namespace
}  // namespace vosket
