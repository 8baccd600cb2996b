#include "cdswap/cd_swapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "cdswap/cdswap.h"
#include "platform/process/run_error.h"
#include "support/memory_console.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::ScopedEnvironment;
using testing::TempDirectory;

const std::string kAnsi = "\x1B[2J\x1B[1;33mPhotos of the month\r\n\xDB\xDB\xB1\xB0 CD 1\r\n";
const std::string kRip = "!|*\r\n!|c0E\r\n!|#\r\n";

/// The BBS's main directory as the current directory, with its TEXT folder,
/// and a folder mapped as drive R: for the CD, labelled as each test says.
class SwapBbs {
 public:
  explicit SwapBbs(std::optional<std::string> label = "PHOTOS")
      : drive_("VOSKET_DRIVE_R", cd_.Path().string()),
        label_("VOSKET_LABEL_R", std::move(label)),
        swapDirectory_("VOSKET_SWAP_DIR", std::nullopt) {
    home_.WriteFile("CDCFG.VSK", "R\r\ncdrom\r\n");
    std::filesystem::create_directory(home_.Path() / "TEXT");
  }

  [[nodiscard]] const TempDirectory& Home() const { return home_; }
  [[nodiscard]] const TempDirectory& Cd() const { return cd_; }
  [[nodiscard]] std::string Text(const std::string& name) const {
    return home_.ReadFile("TEXT/" + name).value_or("(missing)");
  }

  /// The transcript of CDS with the bulletin directory TEXT\.
  [[nodiscard]] std::string Swap(std::string_view bulletinDirectory = "TEXT\\") const {
    MemoryConsole console;
    RunCdSwapper(console, bulletinDirectory);
    EXPECT_EQ(std::filesystem::current_path(), home_.Path());
    return console.Transcript();
  }

 private:
  TempDirectory home_{true};
  TempDirectory cd_;
  ScopedEnvironment drive_;
  ScopedEnvironment label_;
  ScopedEnvironment swapDirectory_;
};

const std::string kHead = "{CLS}{14}Using Drive R:\\\n{11}Outputting to CDROM\n";

TEST(PublishedText, LinesCutAndEndedUpToTheEndMark) {
  const struct {
    std::string prepared;
    std::string published;
  } cases[] = {
      {"", ""},
      {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},
      {"one\r\ntwo", "one\r\ntwo\r\n"},  // the last line gets its line end
      {"one\ntwo\n", "one\r\ntwo\r\n"},
      {"\r\n\r\n", "\r\n\r\n"},
      {std::string(300, 'x') + "\r\nnext\r\n", std::string(255, 'x') + "\r\nnext\r\n"},
      {std::string(255, 'y'), std::string(255, 'y') + "\r\n"},
      {"one\r\n\x1A"
       "after the mark\r\n",
       "one\r\n"},
      {"one\x1A", "one\r\n"},
      {"\x1A"
       "all hidden",
       ""},
      {kAnsi, kAnsi},
  };
  for (const auto& c : cases) EXPECT_EQ(PublishedText(c.prepared), c.published) << c.prepared;
}

TEST(CdSwapper, LongBulletinNameIsPublishedAsDosCutsIt) {
  const SwapBbs bbs;
  bbs.Home().WriteFile("CDCFG.VSK", "R\r\ncdromlonger\r\n");
  bbs.Home().WriteFile("TEXT/PHOTOS.ANS", kAnsi);
  EXPECT_EQ(bbs.Swap(),
            "{CLS}{14}Using Drive R:\\\n{11}Outputting to CDROMLON\n"
            "{10}The Label for Drive R:\\ is > PHOTOS\n{9}Now Generating TEXT\\CDROMLON.ANS\n");
  EXPECT_EQ(bbs.Text("CDROMLON.ANS"), kAnsi);
}

TEST(CdSwapper, BulletinNameTheBbsCannotOpenStopsTheRunBeforeAnyWord) {
  const SwapBbs bbs;
  EXPECT_NO_THROW(RefuseUnusableCdBulletinName());
  bbs.Home().WriteFile("CDCFG.VSK", "R\r\ncd rom\r\n");
  const RunError error = ErrorOf([] { RefuseUnusableCdBulletinName(); });
  EXPECT_EQ(error.Code, dos_error::kPathNotFound);
  EXPECT_EQ(error.Place,
            "reading CDCFG.VSK line 2 (\"CD ROM\" holds a blank, which DOS does not allow in a "
            "name)");
  bbs.Home().WriteFile("CDCFG.VSK", "R\r\n");
  EXPECT_EQ(ErrorOf([] { RefuseUnusableCdBulletinName(); }).Place,
            "reading CDCFG.VSK line 2 (\"\" is empty)");
  std::filesystem::remove(bbs.Home().Path() / "CDCFG.VSK");
  EXPECT_NO_THROW(RefuseUnusableCdBulletinName());
  EXPECT_EQ(bbs.Home().ListNames("TEXT"), "");
}

TEST(CdSwapper, CopiesTheFormsTheCdHas) {
  const SwapBbs bbs;
  bbs.Home().WriteFile("TEXT/PHOTOS.ANS", kAnsi);
  bbs.Home().WriteFile("TEXT/PHOTOS.RIP", kRip);
  bbs.Home().WriteFile("TEXT/CDROM.ANS", "the previous CD's screen, longer than the new one\r\n");
  bbs.Home().WriteFile("TEXT/CDROM.ASC", "|14the previous CD\r\n");
  EXPECT_EQ(bbs.Swap(), kHead +
                            "{10}The Label for Drive R:\\ is > PHOTOS\n"
                            "{9}Now Generating TEXT\\CDROM.ANS\n"
                            "{15}Now Generating TEXT\\CDROM.RIP\n");
  EXPECT_EQ(bbs.Text("CDROM.ANS"), kAnsi);
  EXPECT_EQ(bbs.Text("CDROM.RIP"), kRip);
  EXPECT_EQ(bbs.Text("CDROM.ASC"), "|14the previous CD\r\n");
  EXPECT_EQ(bbs.Text("PHOTOS.ANS"), kAnsi);
  EXPECT_EQ(bbs.Home().ListNames("TEXT"), "CDROM.ANS CDROM.ASC CDROM.RIP PHOTOS.ANS PHOTOS.RIP");
}

TEST(CdSwapper, AllThreeFormsInTheirColours) {
  const SwapBbs bbs;
  bbs.Home().WriteFile("TEXT/photos.ans", "a");
  bbs.Home().WriteFile("TEXT/photos.asc", "b");
  bbs.Home().WriteFile("TEXT/photos.rip", "c");
  EXPECT_EQ(bbs.Swap(), kHead +
                            "{10}The Label for Drive R:\\ is > PHOTOS\n"
                            "{9}Now Generating TEXT\\CDROM.ANS\n"
                            "{13}Now Generating TEXT\\CDROM.ASC\n"
                            "{15}Now Generating TEXT\\CDROM.RIP\n");
  EXPECT_EQ(bbs.Text("CDROM.ANS"), "a\r\n");
  EXPECT_EQ(bbs.Text("CDROM.ASC"), "b\r\n");
  EXPECT_EQ(bbs.Text("CDROM.RIP"), "c\r\n");
}

TEST(CdSwapper, LongLabelIsLookedUpByItsFirstEightCharacters) {
  const SwapBbs bbs("PHOTOS_2024");
  bbs.Home().WriteFile("TEXT/PHOTOS_2.ASC", "eight\r\n");
  bbs.Home().WriteFile("TEXT/PHOTOS_2024.ASC", "eleven\r\n");
  EXPECT_EQ(bbs.Swap(), kHead +
                            "{10}The Label for Drive R:\\ is > PHOTOS_2\n"
                            "{13}Now Generating TEXT\\CDROM.ASC\n");
  EXPECT_EQ(bbs.Text("CDROM.ASC"), "eight\r\n");
}

TEST(CdSwapper, PreparedLinesArePublishedAsText) {
  const SwapBbs bbs;
  bbs.Home().WriteFile("TEXT/PHOTOS.ANS", std::string(300, '\xDB') + "\r\nlast line");
  bbs.Home().WriteFile("TEXT/PHOTOS.ASC",
                       "|11shown\r\n\x1A"
                       "SAUCE00 hidden record");
  EXPECT_TRUE(bbs.Swap().ends_with("{13}Now Generating TEXT\\CDROM.ASC\n"));
  EXPECT_EQ(bbs.Text("CDROM.ANS"), std::string(255, '\xDB') + "\r\nlast line\r\n");
  EXPECT_EQ(bbs.Text("CDROM.ASC"), "|11shown\r\n");
}

TEST(CdSwapper, LabelThatIsTheBulletinNameLeavesTheFileAlone) {
  for (const char* label : {"CDROM", "cdrom"}) {
    const SwapBbs bbs(label);
    const std::string prepared =
        "prepared without a line end\x1A"
        "and a mark";
    bbs.Home().WriteFile("TEXT/CDROM.ANS", prepared);
    EXPECT_EQ(bbs.Swap(), kHead + "{10}The Label for Drive R:\\ is > " + label +
                              "\n"
                              "{9}Now Generating TEXT\\CDROM.ANS\n")
        << label;
    EXPECT_EQ(bbs.Text("CDROM.ANS"), prepared) << label;
    EXPECT_EQ(bbs.Home().ListNames("TEXT"), "CDROM.ANS") << label;
  }
}

TEST(CdSwapper, NoPreparedBulletinCopiesNothing) {
  const SwapBbs bbs;
  bbs.Home().WriteFile("TEXT/CDROM.ANS", "kept");
  EXPECT_EQ(bbs.Swap(), kHead + "{10}The Label for Drive R:\\ is > PHOTOS\n");
  EXPECT_EQ(bbs.Text("CDROM.ANS"), "kept");
}

TEST(CdSwapper, DriveWithoutALabelCopiesNothing) {
  for (const std::optional<std::string>& label :
       {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    const SwapBbs bbs(label);
    bbs.Home().WriteFile("TEXT/.ANS", "a prepared file for an empty label");
    EXPECT_EQ(bbs.Swap(), kHead + "{4}Drive R:\\ has no volume label!  Nothing copied!\n");
    EXPECT_EQ(bbs.Home().ListNames("TEXT"), ".ANS");
  }
}

TEST(CdSwapper, LabelThatWouldLeaveTheSwapDirectoryCopiesNothing) {
  for (const char* label : {"..\\DATA", "../DATA", "C:X", "*", "PHO?OS", "TAB\tX"}) {
    const SwapBbs bbs(label);
    bbs.Home().WriteFile("TEXT/PHOTOS.ANS", "a");
    bbs.Home().WriteFile("DATA.ANS", "not a bulletin");
    EXPECT_EQ(bbs.Swap(), kHead + "{10}The Label for Drive R:\\ is > " + label +
                              "\n{4}That Label cannot name a bulletin!  Nothing copied!\n")
        << label;
    EXPECT_EQ(bbs.Home().ListNames("TEXT"), "PHOTOS.ANS") << label;
  }
}

TEST(CdSwapper, MissingConfigurationDoesNothingElse) {
  const SwapBbs bbs;
  std::filesystem::remove(bbs.Home().Path() / "CDCFG.VSK");
  bbs.Home().WriteFile("TEXT/PHOTOS.ANS", "a");
  EXPECT_EQ(bbs.Swap(),
            "{4}CD Swapper Configuration file not found!\nPlease Run the option CDCFG!\n");
  EXPECT_EQ(bbs.Home().ListNames("TEXT"), "PHOTOS.ANS");
}

TEST(CdSwapper, DriveThatIsNoMappedDriveStopsTheRun) {
  const struct {
    const char* config;
    const char* shownDrive;
    const char* named;
  } cases[] = {
      {"\r\ncdrom\r\n", ":\\", "VOSKET_DRIVE_X"},
      {"R:\r\ncdrom\r\n", "R::\\", "VOSKET_DRIVE_X"},
      {"Q\r\ncdrom\r\n", "Q:\\", "VOSKET_DRIVE_Q"},
      {"", ":\\", "VOSKET_DRIVE_X"},
  };
  const ScopedEnvironment unmapped("VOSKET_DRIVE_Q", std::nullopt);
  for (const auto& c : cases) {
    const SwapBbs bbs;
    bbs.Home().WriteFile("CDCFG.VSK", c.config);
    bbs.Home().WriteFile("TEXT/PHOTOS.ANS", "a");
    MemoryConsole console;
    const RunError error = ErrorOf([&console] { RunCdSwapper(console, "TEXT\\"); });
    EXPECT_EQ(error.Code, dos_error::kPathNotFound) << c.config;
    EXPECT_NE(error.Place.find(c.named), std::string::npos) << error.Place;
    EXPECT_EQ(console.Transcript(), std::string("{CLS}{14}Using Drive ") + c.shownDrive +
                                        "\n{11}Outputting to " +
                                        (std::string(c.config).empty() ? "" : "CDROM") + "\n");
    EXPECT_EQ(std::filesystem::current_path(), bbs.Home().Path());
    EXPECT_EQ(bbs.Home().ListNames("TEXT"), "PHOTOS.ANS");
  }
}

TEST(CdSwapper, RelativeBulletinDirectoryIsTheBbsFolderNotTheCds) {
  const SwapBbs bbs;
  bbs.Home().WriteFile("TEXT/PHOTOS.ANS", "the BBS's prepared screen\r\n");
  bbs.Cd().WriteFile("TEXT/PHOTOS.ANS", "a folder of the CD\r\n");
  EXPECT_TRUE(bbs.Swap().ends_with("{9}Now Generating TEXT\\CDROM.ANS\n"));
  EXPECT_EQ(bbs.Text("CDROM.ANS"), "the BBS's prepared screen\r\n");
  EXPECT_EQ(bbs.Cd().ListNames("TEXT"), "PHOTOS.ANS");
}

TEST(CdSwapper, SwapDirectoryFromTheEnvironment) {
  const SwapBbs bbs;
  bbs.Home().WriteFile("CDS/PHOTOS.ANS", "from the swap folder\r\n");
  bbs.Home().WriteFile("TEXT/PHOTOS.ANS", "from the bulletin folder\r\n");
  const ScopedEnvironment driveS("VOSKET_DRIVE_S", bbs.Home().Path().string());
  for (const char* setting : {"CDS", "CDS\\", "S:\\CDS"}) {
    const ScopedEnvironment swap("VOSKET_SWAP_DIR", setting);
    EXPECT_EQ(SwapDirectory("TEXT\\"), std::string(setting).ends_with('\\')
                                           ? std::string(setting)
                                           : std::string(setting) + "\\");
    const std::string shown = bbs.Swap();
    EXPECT_NE(shown.find("{9}Now Generating " + SwapDirectory("TEXT\\") + "CDROM.ANS\n"),
              std::string::npos)
        << shown;
    EXPECT_EQ(bbs.Home().ReadFile("CDS/CDROM.ANS"), "from the swap folder\r\n") << setting;
  }
  EXPECT_EQ(bbs.Home().ListNames("TEXT"), "PHOTOS.ANS");
  const ScopedEnvironment empty("VOSKET_SWAP_DIR", "");
  EXPECT_EQ(SwapDirectory("TEXT\\"), "TEXT\\");
}

}  // namespace
}  // namespace vosket
