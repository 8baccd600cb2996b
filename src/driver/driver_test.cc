#include "driver/driver.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "bbsdata/main_config_record.h"
#include "bbsdata/user_record.h"
#include "platform/process/run_error.h"
#include "support/help_screen_text.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

constexpr const char* kConfig =
    "N\r\n250\r\nTOPPOST\r\nTOPCALL\r\nBULLET3\r\nBULLET4\r\nBULLET5\r\nBULLET6\r\n"
    "BULLET7\r\nBULLET8\r\nBULLET9\r\nBULLETA\r\n11\r\n16\r\n";

/// A BBS in a fresh current directory: KORVANTA.DAT pointing at DATA\ and
/// TEXT\, a USERS.DAT of `userRecords` records and VOSKET.CFG.
class Bbs {
 public:
  explicit Bbs(std::size_t userRecords = 20, bool withConfig = true) {
    MainConfigRecord main;
    main.SetDataDirectory("DATA\\");
    main.SetBulletinDirectory("TEXT\\");
    main.SetBbsName("The Test Board");
    dir_.WriteFile("KORVANTA.DAT", testing::RawBytes(main));
    WriteUsers(userRecords);
    std::filesystem::create_directory(dir_.Path() / "TEXT");
    if (withConfig) dir_.WriteFile("VOSKET.CFG", kConfig);
  }

  void WriteUsers(std::size_t records) const {
    std::string bytes;
    for (std::size_t n = 0; n < records; ++n) {
      UserRecord user;
      user.SetName("USER " + std::to_string(n));
      user.SetPosts(static_cast<std::uint16_t>(n * 3));
      user.SetSecurityLevel(10);
      bytes += testing::RawBytes(user);
    }
    dir_.WriteFile("DATA/USERS.DAT", bytes);
  }

  void WriteHistory(std::size_t days) const {
    dir_.WriteFile("DATA/HISTORY.DAT", std::string(days * 45, '\0'));
  }

  [[nodiscard]] const TempDirectory& Dir() const { return dir_; }

 private:
  TempDirectory dir_{true};
};

std::string HelpTranscript() { return testing::HelpScreenTranscript(); }

/// What a normal run shows before its first word.
std::string BannerTranscript() {
  return "{CLS}{12}Vosket V3.0\n" + std::string(60, '\xCD') +
         "\n{10}Using File Structures from Korvanta 12-25 Exp\n\n"
         "{15}Reading Information..............Done!\n\n{2}";
}

/// The transcript of a normal run of `words`, after the banner; the run
/// ends with `exitCode` and writes `errors` on standard error.
std::string AfterBanner(const std::vector<std::string>& words, int exitCode = kExitDone,
                        const std::string& errors = "") {
  MemoryConsole console;
  EXPECT_EQ(RunVosket(words, console), exitCode) << words.back();
  EXPECT_EQ(console.ErrorText(), errors) << words.back();
  const std::string banner = BannerTranscript();
  const std::string& transcript = console.Transcript();
  EXPECT_EQ(transcript.substr(0, banner.size()), banner);
  return transcript.substr(std::min(banner.size(), transcript.size()));
}

int ErrorCode(const std::vector<std::string>& words) {
  MemoryConsole console;
  try {
    RunVosket(words, console);
  } catch (const RunError& error) {
    return error.Code;
  }
  return 0;
}

TEST(Driver, NoWordsShowsTheHelpScreenOnly) {
  Bbs bbs;
  MemoryConsole console;
  EXPECT_EQ(RunVosket({}, console), 0);
  EXPECT_EQ(console.Transcript(), HelpTranscript() + "{2}");
}

TEST(Driver, MissingConfigurationShowsHelpAndCarriesOutNoWord) {
  Bbs bbs(20, false);
  MemoryConsole console;
  // No word is carried out, and the run says so with its exit status.
  EXPECT_EQ(RunVosket({"M"}, console), kExitWordFailed);
  EXPECT_EQ(console.Transcript(), HelpTranscript() +
                                      "{4}\nConfiguration File Not Found!\nPlease Run VOSKET CFG!\n"
                                      "{2}");
  EXPECT_EQ(console.ErrorText(), "");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
}

TEST(Driver, MissingConfigurationStillOpensTheBbsFiles) {
  Bbs bbs(20, false);
  std::filesystem::remove(bbs.Dir().Path() / "KORVANTA.DAT");
  EXPECT_EQ(ErrorCode({"M"}), dos_error::kFileNotFound);
}

TEST(Driver, BbsFilesThatStopTheRun) {
  {
    Bbs bbs;
    std::filesystem::remove(bbs.Dir().Path() / "KORVANTA.DAT");
    EXPECT_EQ(ErrorCode({"M"}), dos_error::kFileNotFound);
  }
  {
    Bbs bbs;
    std::filesystem::remove(bbs.Dir().Path() / "DATA" / "USERS.DAT");
    EXPECT_EQ(ErrorCode({"M"}), dos_error::kFileNotFound);
    // USERS.DAT is opened even when no word is carried out.
    EXPECT_EQ(ErrorCode({}), dos_error::kFileNotFound);
  }
  {
    Bbs bbs(1);
    EXPECT_EQ(ErrorCode({"M"}), dos_error::kReadPastEnd);
  }
  {
    Bbs bbs;
    bbs.Dir().WriteFile("VOSKET.CFG", "Y\r\nBULLET1\r\n");
    EXPECT_EQ(ErrorCode({"M"}), dos_error::kInvalidNumeric);
  }
  {
    Bbs bbs;
    bbs.Dir().WriteFile("VOSKET.CFG", "Y\r\n256\r\n");
    EXPECT_EQ(ErrorCode({"M"}), dos_error::kInvalidNumeric);
  }
}

TEST(Driver, WordsWithoutATestOrParameterAreReportedAndFailTheRun) {
  Bbs bbs;
  const struct {
    const char* word;
    const char* errors;
  } cases[] = {
      {"XYZ", "Unknown word ignored: XYZ\n"},
      {"cgx", "Unknown word ignored: cgx\n"},
      {"USER", "Unknown word ignored: USER\n"},
      {"-", "Unknown word ignored: -\n"},
      {"HH", "Unknown word ignored: HH\n"},
      // A keyword and one more character leave nothing after the characters removed.
      {"FOO", "Unknown word ignored: FOO\n"},
      {"MODS", "Unknown word ignored: MODS\n"},
      {"FDX", "Unknown word ignored: FDX\n"},
      {"MOD:", "MOD needs its parameter: MOD:{.DIR}\n"},
      {"mod", "MOD needs its parameter: MOD:{.DIR}\n"},
      {"FD:", "FD needs its parameter: FD:{path}\n"},
      {"FL:", "FL needs its parameter: FL:{cfg}\n"},
      {"FO:", "FO needs its parameter: FO:{conf}\n"},
      {"FO", "FO needs its parameter: FO:{conf}\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AfterBanner({c.word}, kExitWordFailed, c.errors), "");
    // The board check says it in the run's words.
    EXPECT_EQ(WordNotCarriedOut(c.word).value_or("") + "\n", c.errors) << c.word;
  }
  for (const char* carried : {"M", "m", "FOXA", "MOD:GAMES", "SM:1,2", "SM:X", "FLCFG", "CG"}) {
    EXPECT_EQ(WordNotCarriedOut(carried), std::nullopt) << carried;
  }
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
  // The words after one that is ignored are still carried out.
  EXPECT_EQ(AfterBanner({"FOO", "M", "USER", "-"}, kExitWordFailed,
                        "Unknown word ignored: FOO\nUnknown word ignored: USER\n"
                        "Unknown word ignored: -\n"),
            "{9}Now Generating > TEXT\\TOPPOST.RIP\n{9}Now Generating > TEXT\\TOPPOST.ASC\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "TOPPOST.ASC TOPPOST.RIP");
}

TEST(Driver, WordArgumentsAreCheckedBeforeTheirTools) {
  Bbs bbs;
  bbs.Dir().WriteFile("DATA/GAMES.DIR", "");
  bbs.Dir().WriteFile("DATA/FBASES.DAT", "");
  bbs.Dir().WriteFile("DATA/EXTENDED.DAT", "");
  bbs.Dir().WriteFile("LIST.CFG", "TEXT\\LIST.LST\r\n\r\n");
  bbs.Dir().WriteFile("FD/LASTCALL.FD", std::string(84, '\0'));
  bbs.Dir().WriteFile("DATA/LASTON.DAT", std::string(92, '\0'));
  bbs.Dir().WriteFile("FD/ACTIVITY.DAT", std::string(224, '\0'));
  const ScopedEnvironment driveC("VOSKET_DRIVE_C", bbs.Dir().Path().string());
  // Each case follows an unknown word, which the run reports and goes past.
  const struct {
    const char* word;
    std::string shown;
    std::string errors = {};
  } cases[] = {
      {"mod:games",
       "{3}{CLS}{15}Using DIR file > DATA\\GAMES.DIR\n\n"
       "{11}Replacing GAMES.DIR with Update, and renaming it GAMES.VSK\n"},
      {"MOD:ARCADE", "{3}{4}ARCADE does not exist!\n"},
      {"FD:C:\\FD\\LASTCALL.FD", "{7}Adding  to FrontDoor LastCall Info now....\n\n"},
      {"FD:C:\\FD\\NONE.FD", "{4}Cannot find C:\\FD\\NONE.FD\n\n"},
      {"FDC:\\X", "{4}Cannot find :\\X\n\n"},
      {"YD:", "\n", "YD needs its parameter: YD:{path}-{output}\n"},
      {"YD:C:\\FD\\FD.LOG-YESTRDAY",
       "C:\\FD\\FD.LOG-YESTRDAY\nC:\\FD\\FD.LOG\nYESTRDAY\n{4}Cannot find C:\\FD\\FD.LOG\n\n"},
      {"YD:C:\\FD\\ACTIVITY.DAT-OUT",
       "C:\\FD\\ACTIVITY.DAT-OUT\nC:\\FD\\ACTIVITY.DAT\nOUT\n"
       "{2}{2}Now Generating > TEXT\\OUT.ANS\n{2}Now Generating > TEXT\\OUT.ASC\n"},
      {"yd:nodash", "NODASH\n{4}YD needs {path}-{output}: NODASH\n\n"},
      {"FOXA",
       "{CLS}{4}Please Make a Backup of ALL  *.DIR records before Running!\n\n"
       "Do not interrupt processing, this may cause data loss if\n"
       "it happens while writing to a .DAT file!\n"
       "{11}The Number of Files places online is > 0\n"
       "{12}The Number of Files taken offline is > 0\n"},
      {"SM:12,3", "{4}SM.TXT not Found!\n"},
      {"FL:LIST.CFG", "{3}Using CFG file > LIST.CFG\nWriting info to > TEXT\\LIST.LST\n"},
      {"fl:other.cfg",
       "{3}{4}OTHER.CFG does not exist!\nRun VOSKET FLCFG to set up this configuration file!\n"},
      {"FLCFG", "{3}{4}FG does not exist!\nRun VOSKET FLCFG to set up this configuration file!\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        AfterBanner({"XYZ", c.word}, kExitWordFailed, "Unknown word ignored: XYZ\n" + c.errors),
        c.shown)
        << c.word;
  }

  bbs.Dir().WriteFile("SM.TXT", "Hello\r\n");
  bbs.Dir().WriteFile("DATA/SHORTMSG.DAT", "");
  EXPECT_EQ(AfterBanner({"SM:12,3"}, kExitWordFailed),
            "{4}You have requested a line not in SM.TXT!\n");
}

TEST(Driver, ShortMessageLineIsTheTextAfterTheFirstComma) {
  Bbs bbs;
  bbs.Dir().WriteFile("SM.TXT", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
  bbs.Dir().WriteFile("DATA/SHORTMSG.DAT", "");
  const struct {
    const char* word;
    std::string shown;
    int exitCode = kExitDone;
    std::string errors = {};
  } cases[] = {
      {"sm:12,3", "{3}Sending to USER 12 > three\n"},
      {"SM:,2", "{3}Sending to USER 0 > two\n"},
      {"SM,4", "{3}Sending to USER 0 > four\n"},
      // Without a "," the line is the whole parameter: no number.
      {"SM:5", "{4}You have requested a line not in SM.TXT!\n", kExitWordFailed},
      {"SM", "{4}You have requested a line not in SM.TXT!\n", kExitWordFailed,
       "SM needs its parameter: SM:{#1},{#2}\n"},
      {"SM:", "{4}You have requested a line not in SM.TXT!\n", kExitWordFailed,
       "SM needs its parameter: SM:{#1},{#2}\n"},
      {"SMX", "{4}You have requested a line not in SM.TXT!\n", kExitWordFailed,
       "Unknown word ignored: SMX\n"},
      {"SM:20,1", "{4}You have request an unavailable user!\n", kExitWordFailed},
  };
  for (const auto& c : cases) EXPECT_EQ(AfterBanner({c.word}, c.exitCode, c.errors), c.shown);
}

TEST(Driver, HelpAsALaterWordLetsTheFollowingWordsRun) {
  Bbs bbs;
  EXPECT_EQ(AfterBanner({"XYZ", "h", "SM:1,2"}, kExitWordFailed, "Unknown word ignored: XYZ\n"),
            HelpTranscript() + "{4}SM.TXT not Found!\n");
}

TEST(Driver, HelpAsTheFirstWordShowsTheHelpScreenOnly) {
  Bbs bbs;
  MemoryConsole console;
  EXPECT_EQ(RunVosket({"H", "M", "SM:1,2"}, console), 0);
  EXPECT_EQ(console.Transcript(), HelpTranscript() + "{2}");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
}

std::deque<std::string> EditorAnswers(const std::string& firstName) {
  return {"Y", "100", firstName, "", "", "", "", "", "", "", "", "", "07", "17"};
}

TEST(Driver, ConfigurationAsTheFirstWordRunsTheEditorOnly) {
  Bbs bbs(20, false);
  MemoryConsole console(EditorAnswers(""));
  EXPECT_EQ(RunVosket({"cfg", "M"}, console), 0);
  const std::string& transcript = console.Transcript();
  EXPECT_NE(transcript.find("Please Run VOSKET CFG!\n{CLS}{14}Configuration Program"),
            std::string::npos);
  EXPECT_EQ(transcript.find("Reading Information"), std::string::npos);
  EXPECT_TRUE(transcript.ends_with("Thanks for using Vosket!\n{2}"));
  EXPECT_EQ(bbs.Dir().ReadFile("VOSKET.CFG"),
            "Y\r\n100\r\nBULLET1\r\nBULLET2\r\nBULLET3\r\nBULLET4\r\nBULLET5\r\nBULLET6\r\n"
            "BULLET7\r\nBULLET8\r\nBULLET9\r\nBULLETA\r\n07\r\n17\r\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
}

TEST(Driver, ConfigurationAsALaterWordKeepsTheSettingsReadAtStart) {
  Bbs bbs;
  MemoryConsole console(EditorAnswers("newpost"));
  EXPECT_EQ(RunVosket({"XYZ", "CFG", "M"}, console), kExitWordFailed);
  EXPECT_EQ(bbs.Dir().ReadFile("VOSKET.CFG")->substr(0, 20), "Y\r\n100\r\nNEWPOST\r\nBUL");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "TOPPOST.ASC TOPPOST.RIP");
}

TEST(Driver, RankedWordWritesBothFiles) {
  Bbs bbs;
  const std::string shown = AfterBanner({"m"});
  EXPECT_NE(shown.find("Now Generating > TEXT\\TOPPOST.ASC"), std::string::npos) << shown;
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "TOPPOST.ASC TOPPOST.RIP");
  const std::string text = *bbs.Dir().ReadFile("TEXT/TOPPOST.ASC");
  // The user with the most posts, record 19, takes the first row.
  EXPECT_NE(text.find(" 1. USER 19 "), std::string::npos) << text;
}

TEST(Driver, RankedWordCountsTheRecordsOfUsersDat) {
  Bbs bbs(14);
  EXPECT_EQ(AfterBanner({"M"}),
            "{11}Sorry, you must have more than 15 users to use the M option!\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
}

TEST(Driver, SevenDayGraphNeedsMoreThanSevenDaysOfHistory) {
  Bbs bbs;
  bbs.WriteHistory(7);
  EXPECT_EQ(AfterBanner({"PG2"}),
            "{4}Sorry!  You must have at least 7 days of activity for this Bulletin!\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
  bbs.WriteHistory(8);
  EXPECT_EQ(AfterBanner({"pg2"}),
            "\n{13}Now Generating TEXT\\BULLET8.ANS.....\nNow Generating TEXT\\BULLET8.ASC.....\n");
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "BULLET8.ANS BULLET8.ASC");
  std::filesystem::remove(bbs.Dir().Path() / "DATA" / "HISTORY.DAT");
  EXPECT_EQ(ErrorCode({"PG2"}), dos_error::kFileNotFound);
}

}  // namespace
}  // namespace vosket
