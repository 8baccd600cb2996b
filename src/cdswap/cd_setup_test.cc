#include "cdswap/cd_setup.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "bbsdata/utility_config.h"
#include "platform/process/run_error.h"
#include "support/memory_console.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::TempDirectory;

const std::string kDriveAgain =
    "{4}Please enter the drive's letter alone, A to Z, without the colon!\n";
const std::string kNameAgain =
    "{4}Please enter a name such as CDROM: no blanks, dots, drive or device names!\n";

/// Answers to the two questions, each in turn until one is taken.
struct SetUpAnswers {
  std::vector<std::string> Drives;  // the last one is taken
  std::vector<std::string> Names;   // the last one is taken
};

/// The whole dialogue of the set-up answered with `answers`.
std::string Dialogue(const SetUpAnswers& answers) {
  std::string text = "{CLS}";
  for (std::size_t i = 0; i < answers.Drives.size(); ++i) {
    if (i > 0) text += kDriveAgain;
    text += "{11}Please enter the CD ROM Drive Letter ( NO : ) > " + answers.Drives[i] + "\n";
  }
  for (std::size_t i = 0; i < answers.Names.size(); ++i) {
    if (i > 0) text += kNameAgain;
    text += "{14}What Bulletin Name do you wish to give this > " + answers.Names[i] + "\n";
  }
  return text + "{12}That is all I need!  Thanks!\n";
}

std::deque<std::string> Input(const SetUpAnswers& answers) {
  std::deque<std::string> input(answers.Drives.begin(), answers.Drives.end());
  input.insert(input.end(), answers.Names.begin(), answers.Names.end());
  return input;
}

/// Runs the set-up with each row's answers, then once more with input that
/// ends before the answers that are taken: nothing is written until both are.
void ExpectAskedUntilTaken(const std::vector<SetUpAnswers>& rows) {
  for (const SetUpAnswers& row : rows) {
    const std::string what = row.Drives.back() + "," + row.Names.back();
    {
      const TempDirectory dir(true);
      MemoryConsole console(Input(row));
      RunCdSetup(console);
      EXPECT_EQ(console.Transcript(), Dialogue(row)) << what;
      EXPECT_EQ(dir.ReadFile("CDCFG.VSK"), row.Drives.back() + "\r\n" + row.Names.back() + "\r\n")
          << what;
    }
    for (const bool nameToo : {false, true}) {
      SetUpAnswers cut = row;
      cut.Names.pop_back();
      if (!nameToo) {
        cut.Drives.pop_back();
        cut.Names.clear();
      }
      const TempDirectory dir(true);
      dir.WriteFile("CDCFG.VSK", "D\r\nCDROM\r\n");
      MemoryConsole console(Input(cut));
      EXPECT_EQ(ErrorOf([&console] { RunCdSetup(console); }).Code, dos_error::kReadPastEnd) << what;
      EXPECT_EQ(dir.ReadFile("CDCFG.VSK"), "D\r\nCDROM\r\n") << what;
      EXPECT_EQ(dir.ListNames(), "CDCFG.VSK") << what;
    }
  }
}

TEST(CdSetup, AsksAgainUntilCdsCanUseTheAnswersAndWritesThemAsTyped) {
  ExpectAskedUntilTaken({
      {{"E"}, {"CDROM"}},
      // Lower case stays as typed; CDS upper-cases the name when it uses it.
      {{"e"}, {"cdrom"}},
      {{"", "DD", "D:", R"(d:\)", "1", " d", "d ", "\x84", ":", "z"}, {"PHOTOS"}},
      {{"A"},
       {"", R"(..\CDROM)", R"(MENUS\..\..\CD)", R"(\CDROM)", "/tmp/CD", "C:CDROM", R"(c:\CD)",
        "CON", "nul", R"(MENUS\LPT1)", "COM9.X", "clock$", "Cd\x84Rom"}},
      // A folder inside the bulletin directory, as VOSKET.CFG may name one,
      // and a name longer than DOS keeps, which a run cuts as DOS does.
      {{"Z"}, {R"(MENUS\CDROM)"}},
      {{"d"}, {"BULLETINONE"}},
  });
}

TEST(CdSetup, AsksAgainForANameWithACharacterDosDoesNotAllow) {
  if (RefusedBaseName("CD.ROM") == BaseNameRefusal::None) {
    GTEST_SKIP() << "the run's rule for bulletin names does not refuse DOS's forbidden "
                    "characters in this build";
  }
  ExpectAskedUntilTaken({
      {{"D"},
       {"CD.ROM", "CD ROM", " cdrom", "cdrom ", "CD*", "CD?", "CD|X", "CD+", "CD,X", "CD;X", "CD=X",
        "CD<X", "CD>X", "CD[X]", "CD\"X", "CD\tX", "CDROM"}},
  });
}

TEST(CdSetup, ReplacesThePreviousFile) {
  const TempDirectory dir(true);
  dir.WriteFile("cdcfg.vsk", "D\r\nOLDNAME\r\nleft over\r\n");
  MemoryConsole console({"F", "NEW"});
  RunCdSetup(console);
  EXPECT_EQ(dir.ListNames(), "cdcfg.vsk");
  EXPECT_EQ(dir.ReadFile("cdcfg.vsk"), "F\r\nNEW\r\n");
}

}  // namespace
}  // namespace vosket
