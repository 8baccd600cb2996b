#include "cdswap/cd_setup.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "support/memory_console.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::TempDirectory;

TEST(CdSetup, AsksTwiceAndWritesTheAnswersAsTyped) {
  const struct {
    const char* drive;
    const char* name;
  } cases[] = {{"E", "CDROM"}, {"e", "cdrom"}, {"E:", " Photo Bulletin "}, {"", ""}};
  for (const auto& c : cases) {
    const TempDirectory dir(true);
    MemoryConsole console({c.drive, c.name});
    RunCdSetup(console);
    EXPECT_EQ(console.Transcript(),
              std::string("{CLS}{11}Please enter the CD ROM Drive Letter ( NO : ) > ") + c.drive +
                  "\n{14}What Bulletin Name do you wish to give this > " + c.name +
                  "\n{12}That is all I need!  Thanks!\n");
    EXPECT_EQ(dir.ReadFile("CDCFG.VSK"), std::string(c.drive) + "\r\n" + c.name + "\r\n")
        << c.drive << "," << c.name;
  }
}

TEST(CdSetup, ReplacesThePreviousFile) {
  const TempDirectory dir(true);
  dir.WriteFile("cdcfg.vsk", "D\r\nOLDNAME\r\nleft over\r\n");
  MemoryConsole console({"F", "NEW"});
  RunCdSetup(console);
  EXPECT_EQ(dir.ListNames(), "cdcfg.vsk");
  EXPECT_EQ(dir.ReadFile("cdcfg.vsk"), "F\r\nNEW\r\n");
}

TEST(CdSetup, InputEndingHalfWayKeepsThePreviousFile) {
  const TempDirectory dir(true);
  dir.WriteFile("CDCFG.VSK", "D\r\nCDROM\r\n");
  MemoryConsole console({"F"});
  EXPECT_EQ(ErrorOf([&console] { RunCdSetup(console); }).Code, dos_error::kReadPastEnd);
  EXPECT_EQ(dir.ReadFile("CDCFG.VSK"), "D\r\nCDROM\r\n");
  EXPECT_EQ(dir.ListNames(), "CDCFG.VSK");
}

}  // namespace
}  // namespace vosket
