// Start-up of the built program: the help screen and the conventional
// options, and the runs that stop on a file the BBS or the SysOp got wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixture_bbs.h"
#include "support/help_screen_text.h"

namespace vosket::testing {
namespace {

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

TEST(StartupProgram, HelpOptionsOpenNoFile) {
  // In an empty directory any attempt to open KORVANTA.DAT would fail.
  for (const std::string option : {"--help", "-h", "/?"}) {
    const TempDirectory empty;
    const ProgramResult run = RunProgram(kVosketBinary, empty.Path(), {.Words = {option}});
    EXPECT_EQ(run.ExitCode, 0) << option << ": " << run.Err;
    EXPECT_EQ(run.Out, HelpScreenText()) << option;
    EXPECT_EQ(run.Err, "") << option;
    EXPECT_EQ(empty.ListNames(), "") << option;
  }
}

TEST(StartupProgram, VersionOption) {
  const TempDirectory empty;
  const ProgramResult run = RunProgram(kVosketBinary, empty.Path(), {.Words = {"--version"}});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(StartsWith(run.Out, "Vosket V3.0")) << run.Out;
  EXPECT_NE(run.Out.find(VOSKET_VERSION), std::string::npos) << run.Out;
  EXPECT_EQ(empty.ListNames(), "");
}

TEST(StartupProgram, NoWordsShowsHelp) {
  const FixtureBbs bbs;
  const ProgramResult run = bbs.Run(std::vector<std::string>{});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, HelpScreenText());
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
}

TEST(StartupProgram, MissingConfigurationShowsHelpAndDoesNoWord) {
  const FixtureBbs bbs;
  std::filesystem::remove(bbs.Dir().Path() / "VOSKET.CFG");
  const ProgramResult run = bbs.Run({"M"});
  EXPECT_EQ(run.ExitCode, 1) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, HelpScreenText() +
                         "\n"
                         "Configuration File Not Found!\n"
                         "Please Run VOSKET CFG!\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
}

TEST(StartupProgram, OutsideTheMainDirectoryTheErrorSaysWhereToRun) {
  const std::string hint =
      "Vosket runs in the BBS's main directory, the one that holds KORVANTA.DAT.\n";
  const std::string error = "Runtime error 2 at opening KORVANTA.DAT";
  const std::string answers = "N\n250\n\n\n\n\n\n\n\n\n\n\n07\n16\n";
  const struct {
    std::string what;
    ProgramCall call;
    /// Standard error up to the runtime error line, which ends the run.
    std::string errorBefore;
  } cases[] = {
      {"a word", {.Words = {"M"}}, ""},
      {"CFG, which says so before its first question", {.Words = {"CFG"}, .Input = answers}, hint},
  };
  for (const auto& c : cases) {
    const TempDirectory elsewhere;
    const ProgramResult run = RunProgram(kVosketBinary, elsewhere.Path(), c.call);
    EXPECT_EQ(run.ExitCode, 2) << c.what;
    ASSERT_TRUE(StartsWith(run.Err, c.errorBefore + error)) << c.what << ": " << run.Err;
    EXPECT_TRUE(run.Err.ends_with("]\n" + hint)) << c.what << ": " << run.Err;
  }
  // In the main directory CFG asks its questions without that line.
  const FixtureBbs bbs;
  const ProgramResult run =
      RunProgram(kVosketBinary, bbs.Dir().Path(), {.Words = {"CFG"}, .Input = answers});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
}

TEST(StartupProgram, BadFilesStopTheRun) {
  const std::string fifteenUsers = UsersFile(FifteenUsers());
  const struct {
    std::string what;
    std::function<void(const TempDirectory&)> spoil;
    int exitCode;
    std::vector<std::string> named;
  } cases[] = {
      {"missing KORVANTA.DAT",
       [](const TempDirectory& dir) { std::filesystem::remove(dir.Path() / "KORVANTA.DAT"); },
       2,
       {"KORVANTA.DAT"}},
      {"short KORVANTA.DAT",
       [](const TempDirectory& dir) {
         dir.WriteFile("KORVANTA.DAT", MainConfigFile("DATA\\", "TEXT\\").substr(0, 9470));
       },
       100,
       {"KORVANTA.DAT"}},
      {"missing USERS.DAT",
       [](const TempDirectory& dir) { std::filesystem::remove(dir.Path() / "DATA/USERS.DAT"); },
       2,
       {"USERS.DAT"}},
      {"USERS.DAT of one record",
       [&](const TempDirectory& dir) {
         dir.WriteFile("DATA/USERS.DAT", fifteenUsers.substr(0, UserRecord::kSize));
       },
       100,
       {"USERS.DAT"}},
      {"directory named USERS.DAT",
       [](const TempDirectory& dir) {
         std::filesystem::remove(dir.Path() / "DATA/USERS.DAT");
         std::filesystem::create_directory(dir.Path() / "DATA/USERS.DAT");
       },
       5,
       {"USERS.DAT"}},
      {"level that is no number",
       [](const TempDirectory& dir) {
         std::vector<std::string> lines = StandardConfigLines();
         lines[1] = "abc";
         dir.WriteFile("VOSKET.CFG", UtilityConfigFile(lines));
       },
       106,
       {"VOSKET.CFG"}},
      {"level above 255",
       [](const TempDirectory& dir) {
         std::vector<std::string> lines = StandardConfigLines();
         lines[1] = "300";
         dir.WriteFile("VOSKET.CFG", UtilityConfigFile(lines));
       },
       106,
       {"VOSKET.CFG", "line 2", "300"}},
  };
  // M loads the user table; CG uses none, and the start-up stops alike.
  for (const std::string word : {"M", "CG"}) {
    for (const auto& c : cases) {
      const FixtureBbs bbs;
      c.spoil(bbs.Dir());
      const ProgramResult run = bbs.Run({word});
      EXPECT_EQ(run.ExitCode, c.exitCode) << word << ", " << c.what << ": " << run.Err;
      EXPECT_TRUE(StartsWith(run.Err, "Runtime error " + std::to_string(c.exitCode) + " at "))
          << word << ", " << c.what << ": " << run.Err;
      for (const std::string& name : c.named) {
        EXPECT_NE(run.Err.find(name), std::string::npos)
            << word << ", " << c.what << ": " << run.Err;
      }
      EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "") << word << ", " << c.what;
    }
  }
}

}  // namespace
}  // namespace vosket::testing
