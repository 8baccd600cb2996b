#include "driver/utility_config_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/text_reader.h"
#include "platform/process/run_error.h"
#include "support/memory_console.h"
#include "support/run_errors.h"

namespace vosket {
namespace {

/// Read for a run whose words write no bulletin under these names.
UtilityConfig Read(const std::string& bytes, MemoryConsole& console) {
  TextReader file(bytes, "VOSKET.CFG");
  return ReadUtilityConfig(file, console, std::vector<std::string>{"USERS"});
}

/// The file of a second line `level`, with names on the other lines.
std::string WithLevel(const std::string& level) {
  return "Y\r\n" + level + "\r\nBULLET1\r\nBULLET2\r\n";
}

TEST(UtilityConfigReader, ReadsTheFourteenLinesInOrder) {
  MemoryConsole console;
  const UtilityConfig config = Read(
      "Y\r\n250\r\nTOPPOST\r\nTOPCALL\r\nBULLET3\r\nBULLET4\r\nBULLET5\r\nBULLET6\r\n"
      "BULLET7\r\nBULLET8\r\nBULLET9\r\nBULLETA\r\n11\r\n16\r\n",
      console);
  EXPECT_EQ(config.PauseFlag, "Y");
  EXPECT_EQ(config.ExcludedSecurityLevel, 250);
  EXPECT_EQ(config.TopPostersBulletin, "TOPPOST");
  EXPECT_EQ(config.TopCallersBulletin, "TOPCALL");
  EXPECT_EQ(config.TopDownloadersKBulletin, "BULLET3");
  EXPECT_EQ(config.TopDownloadersBulletin, "BULLET4");
  EXPECT_EQ(config.TopUploadersKBulletin, "BULLET5");
  EXPECT_EQ(config.TopUploadersBulletin, "BULLET6");
  EXPECT_EQ(config.CallsGraphBulletin, "BULLET7");
  EXPECT_EQ(config.UsageGraphBulletin, "BULLET8");
  EXPECT_EQ(config.PhoneNumbersBulletin, "BULLET9");
  EXPECT_EQ(config.MaleFemaleBulletin, "BULLETA");
  EXPECT_EQ(config.ForegroundColour, "11");
  EXPECT_EQ(config.BackgroundColour, "16");
  EXPECT_EQ(console.Transcript(), "..............");
}

TEST(UtilityConfigReader, MissingLinesAreEmptySettings) {
  MemoryConsole console;
  const UtilityConfig twelve = Read("N\n10\nB1\nB2\nB3\nB4\nB5\nB6\nB7\nB8\nB9\nBA\n", console);
  EXPECT_EQ(twelve.MaleFemaleBulletin, "BA");
  EXPECT_EQ(twelve.ForegroundColour, "");
  EXPECT_EQ(twelve.BackgroundColour, "");

  MemoryConsole emptyConsole;
  const UtilityConfig empty = Read("", emptyConsole);
  EXPECT_EQ(empty.PauseFlag, "");
  EXPECT_EQ(empty.ExcludedSecurityLevel, 0);
  EXPECT_EQ(empty.TopPostersBulletin, "");
  EXPECT_EQ(empty.BackgroundColour, "");
  EXPECT_EQ(emptyConsole.Transcript(), "..............");
}

TEST(UtilityConfigReader, SecurityLevelIsTheFirstWordOfLineTwo) {
  const struct {
    const char* line;
    int level;
  } cases[] = {
      {" 250 ", 250}, {"\t7", 7}, {"0", 0},           {"255", 255},
      {"+12", 12},    {"-0", 0},  {"100 extra", 100}, {"0000000000000000000042", 42},
  };
  for (const auto& c : cases) {
    MemoryConsole console;
    const UtilityConfig config = Read(WithLevel(c.line), console);
    EXPECT_EQ(config.ExcludedSecurityLevel, c.level) << c.line;
    // The rest of line 2 is skipped: line 3 is the first name.
    EXPECT_EQ(config.TopPostersBulletin, "BULLET1") << c.line;
    EXPECT_EQ(config.TopCallersBulletin, "BULLET2") << c.line;
  }
}

TEST(UtilityConfigReader, RefusesANameItsWordsUseAfterReadingEveryLine) {
  MemoryConsole console;
  TextReader file(std::string("N\r\n10\r\nB1\r\nB2\r\n"), "VOSKET.CFG");
  const RunError error = testing::ErrorOf([&] {
    ReadUtilityConfig(file, console, std::vector<std::string>{"M", "UL"});
  });
  EXPECT_EQ(error.Code, dos_error::kPathNotFound);
  EXPECT_EQ(error.Place, "reading VOSKET.CFG line 8 (\"\" is empty)");
  EXPECT_EQ(console.Transcript(), "..............");
}

TEST(UtilityConfigReader, RefusesALevelThatIsNotANumberFrom0To255) {
  const struct {
    std::string file;
    std::string place;
  } cases[] = {
      {WithLevel("abc"), "reading VOSKET.CFG line 2 (\"abc\" is not a number)"},
      {WithLevel("250x"), "reading VOSKET.CFG line 2 (\"250x\" is not a number)"},
      {WithLevel("-"), "reading VOSKET.CFG line 2 (\"-\" is not a number)"},
      {WithLevel("256"), "reading VOSKET.CFG line 2 (security level 256 is outside 0 to 255)"},
      {WithLevel("-1"), "reading VOSKET.CFG line 2 (security level -1 is outside 0 to 255)"},
      {WithLevel("99999999999999999999"),
       "reading VOSKET.CFG line 2 (security level 99999999999999999999 is outside 0 to 255)"},
      // An empty line 2 takes the word of the next line, the first name.
      {WithLevel(""), "reading VOSKET.CFG line 2 (\"BULLET1\" is not a number)"},
  };
  for (const auto& c : cases) {
    MemoryConsole console;
    const RunError error = testing::ErrorOf([&] { Read(c.file, console); });
    EXPECT_EQ(error.Code, dos_error::kInvalidNumeric) << c.file;
    EXPECT_EQ(error.Place, c.place);
  }
}

}  // namespace
}  // namespace vosket
