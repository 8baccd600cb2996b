// The exit status that cron and wrapper scripts read: 1 when a word did not
// do its work, 0 when every word did, a runtime error's own code when one
// stopped the run. The console text stays what it always was; what the
// console does not say goes to standard error.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "demo_bbs.h"
#include "support/help_screen_text.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

/// What the console shows after the banner of a normal run; all of it
/// when the run shows no banner.
std::string AfterBanner(const std::string& out) {
  const std::string banner = "Reading Information..............Done!\n\n";
  const std::size_t at = out.find(banner);
  return at == std::string::npos ? out : out.substr(at + banner.size());
}

/// Cuts a file of the board to its first `size` bytes.
std::function<void(const fs::path&)> CutTo(std::string path, std::uintmax_t size) {
  return [path, size](const fs::path& root) { fs::resize_file(root / path, size); };
}

std::function<void(const fs::path&)> Remove(std::string path) {
  return [path](const fs::path& root) { fs::remove(root / path); };
}

constexpr std::uintmax_t kUserRecord = 1567;
constexpr std::uintmax_t kHistoryRecord = 45;

/// The CD drive D: is the board's CD folder, whose file system has no label.
const std::string kCdDrive = "VOSKET_DRIVE_D={BBS}/CD";

std::string FileListAnswers() {
  std::string answers = "EXIT.CFG\nTEXT\\EXIT.LST\n";
  for (int area = 0; area < 40; ++area) answers += "\n";
  return answers;
}

TEST(ExitStatusProgram, TellsWhetherEveryWordDidItsWork) {
  const std::string refused = "Sorry, you must have more than 15 users to use the M option!\n";
  const struct {
    std::vector<std::string> words;
    int exitCode;
    /// All of standard error; for a runtime error its start.
    std::string errors;
    /// The console after the banner, as it always was; not compared when none.
    std::optional<std::string> shown;
    std::function<void(const fs::path&)> prepare = nullptr;
    std::vector<std::string> environment = {};
    std::optional<std::string> input = std::nullopt;
  } cases[] = {
      // Words that match no command word.
      {{"CALLERS"}, 1, "Unknown word ignored: CALLERS\n", ""},
      {{"USER", "-"}, 1, "Unknown word ignored: USER\nUnknown word ignored: -\n", ""},
      {{"foo"}, 1, "Unknown word ignored: foo\n", ""},
      // Shown as typed, in the letters of the terminal.
      {{"caf\xC3\xA9"}, 1, "Unknown word ignored: caf\xC3\xA9\n", ""},
      {{"CALLERS", "M"},
       1,
       "Unknown word ignored: CALLERS\n",
       "Now Generating > TEXT\\BULLET1.RIP\nNow Generating > TEXT\\BULLET1.ASC\n"},
      // Prefix words with nothing after the colon.
      {{"FO:"}, 1, "FO needs its parameter: FO:{conf}\n", ""},
      {{"MOD:"}, 1, "MOD needs its parameter: MOD:{.DIR}\n", ""},
      {{"FD:"}, 1, "FD needs its parameter: FD:{path}\n", ""},
      {{"YD:"}, 1, "YD needs its parameter: YD:{path}-{output}\n", "\n"},
      {{"FL:"}, 1, "FL needs its parameter: FL:{cfg}\n", ""},
      {{"SM:"},
       1,
       "SM needs its parameter: SM:{#1},{#2}\n",
       "You have requested a line not in SM.TXT!\n"},
      // Words that say on the console why they did not do their work.
      {{"FD:FD\\NONE.FD"}, 1, "", "Cannot find FD\\NONE.FD\n\n"},
      {{"YD:FD\\NONE.LOG-YESTRDAY"},
       1,
       "",
       "FD\\NONE.LOG-YESTRDAY\nFD\\NONE.LOG\nYESTRDAY\nCannot find FD\\NONE.LOG\n\n"},
      {{"YD:FD\\FD.LOG"}, 1, "", "FD\\FD.LOG\nYD needs {path}-{output}: FD\\FD.LOG\n\n"},
      {{"FL:NONE.CFG"},
       1,
       "",
       "NONE.CFG does not exist!\nRun VOSKET FLCFG to set up this configuration file!\n"},
      {{"MOD:NONE"}, 1, "", "NONE does not exist!\n"},
      {{"SM:5,3"}, 1, "", "SM.TXT not Found!\n", Remove("SM.TXT")},
      {{"SM:99,3"}, 1, "", "You have request an unavailable user!\n"},
      {{"SM:5,99"}, 1, "", "You have requested a line not in SM.TXT!\n"},
      {{"NUMS"}, 1, "", "Cannot Find NUMS.CFG....\n", Remove("NUMS.CFG")},
      {{"CDS"},
       1,
       "",
       "Using Drive D:\\\nOutputting to CDROM\nDrive D:\\ has no volume label!  Nothing copied!\n",
       nullptr,
       {kCdDrive}},
      {{"CDS"},
       1,
       "No bulletin prepared for the disc ARCHIVE1\n",
       "Using Drive D:\\\nOutputting to CDROM\nThe Label for Drive D:\\ is > ARCHIVE1\n",
       nullptr,
       {kCdDrive, "VOSKET_LABEL_D=ARCHIVE1"}},
      {{"M"},
       1,
       "",
       HelpScreenText() + "\nConfiguration File Not Found!\nPlease Run VOSKET CFG!\n",
       Remove("VOSKET.CFG")},
      // Refusals that are no fault of the run, and the words that set up or help.
      {{"M"}, 0, "", refused, CutTo("DATA/USERS.DAT", 14 * kUserRecord)},
      {{"PG2"},
       0,
       "",
       "Sorry!  You must have at least 7 days of activity for this Bulletin!\n",
       CutTo("DATA/HISTORY.DAT", 7 * kHistoryRecord)},
      {{"M", "FO:A", "CDS"}, 0, "", std::nullopt, nullptr, {kCdDrive, "VOSKET_LABEL_D=PHOTOS"}},
      // Every word that does its work, the ones that cannot fail among them.
      {{"M", "C", "DLK", "DL", "ULK", "PG1", "BDAY", "SEX", "PG2", "UL", "PH-", "PH+", "USER-",
        "USERS", "USER+", "CG"},
       0,
       "",
       std::nullopt},
      {{"H"}, 0, "", HelpScreenText()},
      {{"--help"}, 0, "", HelpScreenText()},
      {{"--version"}, 0, "", std::nullopt},
      {{"CFG"}, 0, "", std::nullopt, nullptr, {}, "n\n40\n\n\n\n\n\n\n\n\n\n\n11\n16\n"},
      {{"FLCFG"}, 0, "", std::nullopt, nullptr, {}, FileListAnswers()},
      {{"CDCFG"}, 0, "", std::nullopt, nullptr, {}, "D\nCDROM\n"},
      // A runtime error still stops the run at once with its own code.
      {{"CALLERS", "PG2", "M"},
       2,
       "Unknown word ignored: CALLERS\nRuntime error 2 at opening DATA\\HISTORY.DAT",
       std::nullopt,
       Remove("DATA/HISTORY.DAT")},
  };
  for (const auto& c : cases) {
    std::string words;
    for (const std::string& word : c.words) words += word + " ";
    SCOPED_TRACE(words);
    const DemoBbs bbs;
    if (c.prepare) c.prepare(bbs.Root());
    ProgramCall call{.Words = c.words, .Input = c.input};
    for (std::string setting : c.environment) {
      if (const std::size_t at = setting.find("{BBS}"); at != std::string::npos) {
        setting.replace(at, 5, bbs.Root().string());
      }
      call.Environment.push_back(setting);
    }

    const ProgramResult run = bbs.Run(call);

    EXPECT_EQ(run.ExitCode, c.exitCode) << run.Err;
    if (c.exitCode <= 1) {
      EXPECT_EQ(run.Err, c.errors);
    } else {
      EXPECT_TRUE(run.Err.starts_with(c.errors)) << run.Err;
    }
    if (c.shown) {
      EXPECT_EQ(AfterBanner(run.Out), *c.shown);
    }
  }
}

}  // namespace
}  // namespace vosket::testing
