#include "output/bulletin_lines.h"

#include <gtest/gtest.h>

#include "output/bulletin_file.h"
#include "support/memory_console.h"

namespace vosket {
namespace {

TEST(ColourPrefix, WritesTheSettingsAsStored) {
  UtilityConfig config;
  config.ForegroundColour = "11";
  config.BackgroundColour = "16";
  EXPECT_EQ(ColourPrefix(config), "|16|11");
  config.ForegroundColour = "x";
  config.BackgroundColour = "";
  EXPECT_EQ(ColourPrefix(config), "||x");
}

TEST(WritePauseLine, OnlyForACapitalY) {
  const struct {
    const char* flag;
    const char* bytes;
  } cases[] = {{"Y", "%PA\r\n"}, {"y", ""}, {"N", ""}, {"", ""}, {"YES", ""}, {" Y", ""}};
  for (const auto& c : cases) {
    UtilityConfig config;
    config.PauseFlag = c.flag;
    BulletinFile bulletin;
    WritePauseLine(bulletin, config);
    EXPECT_EQ(bulletin.Bytes(), c.bytes) << '"' << c.flag << '"';
  }
}

TEST(DateStampLine, MonthAndDayWithoutLeadingZeros) {
  DateTime march;
  march.Year = 2024;
  march.Month = 3;
  march.Day = 7;
  EXPECT_EQ(DateStampLine(march), "          |16|10   This information is current as of 3/7/2024");
  DateTime christmas;
  christmas.Year = 1995;
  christmas.Month = 12;
  christmas.Day = 25;
  EXPECT_EQ(DateStampLine(christmas),
            "          |16|10   This information is current as of 12/25/1995");
}

TEST(WriteProgressLine, SetsTheColourThenShowsThePath) {
  MemoryConsole console;
  WriteProgressLine(console, 9, R"(C:\BBS\TEXT\TOPPOST.RIP)");
  EXPECT_EQ(console.Transcript(), "{9}Now Generating > C:\\BBS\\TEXT\\TOPPOST.RIP\n");
  EXPECT_EQ(console.Colour(), 9);
}

}  // namespace
}  // namespace vosket
