/*
 * Compares the calls graph byte for byte in its ANSI and plain forms. The expected text is put
 * together from a fixed head and foot for each form, with the day rows spelled out in each test,
 * so a change to the layout shows up here. The cases cover ordinary days, an empty history, the
 * largest counter and a board name containing colour codes.
 */
#include "graphs/calls_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vosket {
namespace {

HistoryRecord Day(std::string_view date, std::uint16_t calls) {
  HistoryRecord record;
  record.SetDate(date);
  record.SetDayCalls(calls);
  record.SetUsageMinutes(999);  // not the calls graph's business
  return record;
}

UtilityConfig Pause(std::string flag) {
  UtilityConfig config;
  config.PauseFlag = std::move(flag);
  return config;
}

// Builds the screen anew and returns one of its two forms; both come from the same
// CallsGraphScreen code.
std::string Written(ScreenForm form, const std::vector<HistoryRecord>& days,
                    std::string_view bbsName, const UtilityConfig& config) {
  return CallsGraphScreen(days, bbsName, config).Bytes(form);
}

// The blank before "Number" belongs to the ANSI form only; the plain title starts at the margin.
const std::string kAnsiHead =
    "\x1B[2J\r\n"
    "\x1B[5C\x1B[0;32;1;44m Number of Calls/Day on \x1B[0;31;1;44mThe Test Board"
    "\x1B[0;32;1;44m for the last 15 Days\r\n"
    "\x1B[0m\r\n";
// Nine blanks put the corner under the rule: eight for the date and one for the ANSI form's extra
// indent.
const std::string kAnsiFoot = "\x1B[31m         \xC0" + std::string(65, '\xC4') +
                              "\r\n"
                              "\x1B[0m\r\n";
// The first empty line is what remains of the clear-screen line once its ANSI sequence is left
// out.
const std::string kTextHead =
    "\r\n"
    "Number of Calls/Day on The Test Board for the last 15 Days\r\n"
    "\r\n";
// Has no empty line after the rule, because that line is written to the ANSI form alone.
const std::string kTextFoot = "        \xC0" + std::string(65, '\xC4') + "\r\n";

TEST(CallsGraph, BothFormsOfThreeDays) {
  // 2 calls draw no cell; the rows alternate magenta and white, "█" and "░".
  const std::vector<HistoryRecord> days = {Day("03/05/95", 2), Day("03/06/95", 10),
                                           Day("03/07/95", 7)};
  EXPECT_EQ(Written(ScreenForm::Ansi, days, "The Test Board", Pause("Y")),
            kAnsiHead +
                "\x1B[0m\x1B[34;1m03/05/95\x1B[0m\x1B[31m \xB3\x1B[0m\x1B[35m  2\r\n"
                "\x1B[0m\x1B[34;1m03/06/95\x1B[0m\x1B[31m \xB3\x1B[0m\x1B[37m\xDB\xDB\xDB  10\r\n"
                "\x1B[0m\x1B[34;1m03/07/95\x1B[0m\x1B[31m \xB3\x1B[0m\x1B[35m\xDB\xDB  7\r\n" +
                kAnsiFoot + "%PA\r\n");
  // 10 calls give 10 / 3 = 3 cells and 7 give 2, the remainder being dropped. Without colours, the
  // second row is set apart by its different bar character.
  EXPECT_EQ(Written(ScreenForm::Plain, days, "The Test Board", Pause("Y")),
            kTextHead +
                "03/05/95\xB3  2\r\n"
                "03/06/95\xB3\xB0\xB0\xB0  10\r\n"
                "03/07/95\xB3\xDB\xDB  7\r\n" +
                kTextFoot + "%PA\r\n");
}

TEST(CallsGraph, EmptyHistorySaysSo) {
  EXPECT_EQ(Written(ScreenForm::Ansi, {}, "The Test Board", Pause("N")),
            kAnsiHead +
                "\x1B[31;40m   No Calls to Date!\x1B[0m\r\n"
                "\r\n" +
                kAnsiFoot);
  // The lower-case "y" brings no pause line: only "Y" does.
  EXPECT_EQ(Written(ScreenForm::Plain, {}, "The Test Board", Pause("y")),
            kTextHead +
                "  No Calls to Date!\r\n"
                "\r\n" +
                kTextFoot);
}

TEST(CallsGraph, FullCountersAndShortDatesAreDrawnAsStored) {
  // 65535 calls: 21845 cells, no bound. A date of 3 characters shifts its row.
  const std::vector<HistoryRecord> days = {Day("3/7", 65535), Day("03/08/95", 65534)};
  // 65534 / 3 drops a remainder of 2 and gives 21844, one cell fewer than the row above. The short
  // date is not padded, so its rule moves left.
  EXPECT_EQ(Written(ScreenForm::Plain, days, "The Test Board", Pause("N")),
            kTextHead + "3/7\xB3" + std::string(21845, '\xDB') + "  65535\r\n" + "03/08/95\xB3" +
                std::string(21844, '\xB0') + "  65534\r\n" + kTextFoot);
}

TEST(CallsGraph, BbsNameIsWrittenAsStoredInBothForms) {
  const std::vector<HistoryRecord> days = {Day("03/07/95", 0)};
  const std::string ansi = Written(ScreenForm::Ansi, days, "|04Night |15Owl", Pause("N"));
  // The colour codes in the name must come through unchanged, directly between the two ANSI
  // sequences.
  EXPECT_NE(ansi.find("\x1B[0;31;1;44m|04Night |15Owl\x1B[0;32;1;44m"), std::string::npos);
  const std::string text = Written(ScreenForm::Plain, days, "|04Night |15Owl", Pause("N"));
  EXPECT_NE(text.find("\r\nNumber of Calls/Day on |04Night |15Owl for the last 15 Days\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace vosket
