// vosket-preview on the demo BBS: the pictures, the gallery page opened in a
// headless Chromium, and --show.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "preview/bulletin_text.h"
#include "preview/png_codec.h"
#include "preview/terminal_screen.h"
#include "program_run.h"
#include "support/temp_directory.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kPreviewBinary = VOSKET_PREVIEW_BINARY;
const fs::path kArtifacts = PREVIEW_TEST_ARTIFACTS;

/// The demo BBS after a nightly run: every word that writes a bulletin (PG2
/// after PG1, so its graph stays), and a user list far taller than any picture.
struct DemoBoard {
  TempDirectory Dir;

  DemoBoard() {
    EXPECT_EQ(RunProgram(kMakeDemoBbsBinary, Dir.Path(), {.Words = {"BBS"}}).ExitCode, 0);
    const ProgramResult run = RunProgram(
        kVosketBinary, Dir.Path() / "BBS",
        {.Words = {"NUMS", "M", "C", "DLK", "DL", "ULK", "UL", "CG", "PG1", "PG2", "USERS", "USER-",
                   "USER+", "PH-", "PH+", "BDAY", "SEX", "YD:FD\\FD.LOG-YESTRDAY"}});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    std::string list;
    for (int user = 1; user <= 65535; ++user)
      list += "User number " + std::to_string(user) + "\r\n";
    Dir.WriteFile("BBS/TEXT/TALL.LST", list);
  }

  [[nodiscard]] fs::path Text() const { return Dir.Path() / "BBS" / "TEXT"; }
  [[nodiscard]] fs::path Web() const { return Dir.Path() / "web"; }

  ProgramResult Preview(std::vector<std::string> words) const {
    return RunProgram(kPreviewBinary, Dir.Path(), {.Words = std::move(words)});
  }
};

std::vector<std::string> Names(const fs::path& directory, std::string_view extension) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(extension)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

TEST(PreviewProgram, DrawsEveryBulletinOfTheDemoBoardAndItsGallery) {
  const DemoBoard board;
  const ProgramResult run = board.Preview({"BBS/TEXT", "web"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("BULLET1.ASC -> web/BULLET1.ASC.png\n"), std::string::npos);
  EXPECT_NE(run.Out.find("TALL.LST: No picture: TALL.LST is 65,535 lines tall"), std::string::npos);
  std::vector<std::string> expected;
  for (const std::string& name : Names(board.Text(), "")) {
    if (name != "TALL.LST") expected.push_back(name + ".png");
  }
  EXPECT_EQ(expected.size(), 31U);
  EXPECT_TRUE(run.Out.ends_with("Gallery of 32 bulletins: web/index.html\n")) << run.Out;
  EXPECT_EQ(Names(board.Web(), ".png"), expected);
  for (const std::string& name : expected) {
    const std::optional<RgbPicture> picture =
        DecodePng(board.Dir.ReadFile("web/" + name).value_or(""));
    ASSERT_TRUE(picture.has_value()) << name;
    const bool rip = name.ends_with(".RIP.png");
    EXPECT_EQ(picture->Width, rip ? 640 : 720) << name;
    if (rip) {
      EXPECT_EQ(picture->Height, 350) << name;
    }
  }
  const std::string page = board.Dir.ReadFile("web/index.html").value_or("");
  EXPECT_EQ(Count(page, "<article>"), 32U);
  EXPECT_EQ(Count(page, "<img "), 31U);
  EXPECT_NE(page.find("<h2>Top 15 Message Posters on This BBS</h2>"), std::string::npos);
  EXPECT_NE(page.find("the VGA&#39;s 8x8 font stands in for the stroked fonts"), std::string::npos);
}

TEST(PreviewProgram, TheTwoFilesOfTheSevenDayGraphShowOnePicture) {
  const DemoBoard board;
  // PG2 writes 19 rows of 80 columns without a line end: only the wrap at
  // column 80 breaks them. The text file is the ANSI file without its colours,
  // except row 17, whose rule the ANSI file draws further.
  std::vector<std::vector<std::string>> screens;
  for (const char* name : {"BULLET8.ANS", "BULLET8.ASC"}) {
    const std::string bytes = board.Dir.ReadFile("BBS/TEXT/" + std::string(name)).value_or("");
    const BulletinKind kind = KindOfBulletin(name).value_or(BulletinKind::List);
    TerminalScreen screen(100);
    BulletinTextReader reader(kind);
    reader.Draw(screen, bytes);
    reader.Finish(screen);
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < screen.Height(); ++row) {
      std::string glyphs;
      for (const ScreenCell& cell : screen.RowAt(row)) glyphs += static_cast<char>(cell.Glyph);
      rows.push_back(glyphs);
    }
    screens.push_back(rows);
  }
  ASSERT_EQ(screens[0].size(), 19U);
  ASSERT_EQ(screens[1].size(), 19U);
  for (std::size_t row = 0; row < 19; ++row) {
    if (row == 16) continue;
    EXPECT_EQ(screens[0][row], screens[1][row]) << "row " << row + 1;
  }

  ASSERT_EQ(board.Preview({"BBS/TEXT", "web"}).ExitCode, 0);
  for (const char* name : {"web/BULLET8.ANS.png", "web/BULLET8.ASC.png"}) {
    const std::optional<RgbPicture> picture = DecodePng(board.Dir.ReadFile(name).value_or(""));
    ASSERT_TRUE(picture.has_value()) << name;
    EXPECT_EQ(picture->Width, 720);
    EXPECT_EQ(picture->Height, 19 * 16);
  }
}

/// Chromium, headless, with a fresh profile and nothing that goes on the network.
ProgramResult RunChromium(const fs::path& profile, std::vector<std::string> words) {
  std::vector<std::string> flags = {"--headless",
                                    "--user-data-dir=" + profile.string(),
                                    "--no-first-run",
                                    "--no-default-browser-check",
                                    "--disable-background-networking",
                                    "--disable-component-update",
                                    "--disable-default-apps",
                                    "--disable-extensions",
                                    "--disable-sync",
                                    "--host-resolver-rules=MAP * ~NOTFOUND",
                                    "--enable-logging=stderr",
                                    "--disable-gpu"};
  if (::geteuid() == 0) flags.push_back("--no-sandbox");
  flags.insert(flags.end(), words.begin(), words.end());
  return RunProgram("/usr/bin/chromium", profile,
                    {.Words = flags, .Environment = {"HOME=" + profile.string()}});
}

/// The console messages Chromium logged; the page has no script, so any is a fault.
std::vector<std::string> ConsoleLines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < log.size()) {
    const std::size_t end = std::min(log.find('\n', start), log.size());
    const std::string line = log.substr(start, end - start);
    if (line.find(":CONSOLE") != std::string::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST(PreviewProgram, TheGalleryLoadsInAHeadlessBrowser) {
  if (!fs::exists("/usr/bin/chromium")) {
    GTEST_SKIP() << "Chromium is missing (bash scripts/ensure_tools.sh --browser installs it)";
  }
  const DemoBoard board;
  ASSERT_EQ(board.Preview({"BBS/TEXT", "web"}).ExitCode, 0);
  const std::string page = board.Dir.ReadFile("web/index.html").value_or("");

  // The page itself, opened from disk: no console message, and a screenshot to keep.
  fs::create_directories(kArtifacts);
  const fs::path screenshot = kArtifacts / "gallery.png";
  fs::remove(screenshot);
  const TempDirectory shotProfile;
  const ProgramResult shot =
      RunChromium(shotProfile.Path(), {"--hide-scrollbars", "--window-size=1600,2400",
                                       "--screenshot=" + screenshot.string(),
                                       "file://" + (board.Web() / "index.html").string()});
  EXPECT_EQ(shot.ExitCode, 0) << shot.Err;
  EXPECT_EQ(ConsoleLines(shot.Err), std::vector<std::string>{});
  std::string screenshotBytes;
  if (fs::exists(screenshot)) {
    screenshotBytes.resize(fs::file_size(screenshot));
    std::FILE* file = std::fopen(screenshot.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fread(screenshotBytes.data(), 1, screenshotBytes.size(), file),
              screenshotBytes.size());
    std::fclose(file);
  }
  const std::optional<RgbPicture> picture = DecodePng(screenshotBytes);
  ASSERT_TRUE(picture.has_value()) << "no screenshot at " << screenshot;
  EXPECT_EQ(picture->Width, 1600);

  // The same page with a probe that counts, once it has loaded, the images
  // the browser could decode (a missing or broken PNG has no natural size).
  const std::string probe =
      "<script>window.addEventListener('load', () => { const all = [...document.images];"
      " const shown = all.filter((image) => image.complete && image.naturalWidth > 0);"
      " document.body.setAttribute('data-probe', shown.length + ' of ' + all.length); });"
      "</script>\n</body>";
  std::string probed = page;
  probed.replace(probed.rfind("</body>"), 7, probe);
  board.Dir.WriteFile("web/probe.html", probed);
  const TempDirectory probeProfile;
  const ProgramResult dom =
      RunChromium(probeProfile.Path(), {"--virtual-time-budget=5000", "--dump-dom",
                                        "file://" + (board.Web() / "probe.html").string()});
  EXPECT_EQ(dom.ExitCode, 0) << dom.Err;
  EXPECT_NE(dom.Out.find("<body data-probe=\"31 of 31\">"), std::string::npos)
      << dom.Out.substr(0, 2000);
  EXPECT_EQ(ConsoleLines(dom.Err), std::vector<std::string>{});
}

TEST(PreviewProgram, ShowsABulletinOnTheTerminal) {
  const DemoBoard board;
  // Without a terminal: plain UTF-8 text, 80 columns, the pipe codes gone.
  const ProgramResult shown = board.Preview({"--show", "BBS/TEXT/BULLET1.ASC"});
  ASSERT_EQ(shown.ExitCode, 0) << shown.Err;
  EXPECT_EQ(shown.Out.find('\x1b'), std::string::npos);
  EXPECT_EQ(shown.Out.find('|'), std::string::npos);
  EXPECT_NE(shown.Out.find("          ║      Top 15 Message Posters on This BBS       ║\n"),
            std::string::npos)
      << shown.Out;
  EXPECT_NE(shown.Out.find("This information is current as of 3/7/2025\n"), std::string::npos);
  EXPECT_EQ(shown.Out.find("%PA"), std::string::npos);

  // A list far too tall for a picture is shown whole, row by row as it is read.
  const ProgramResult tall = board.Preview({"--show", "BBS/TEXT/TALL.LST"});
  ASSERT_EQ(tall.ExitCode, 0) << tall.Err;
  EXPECT_EQ(Count(tall.Out, "\n"), 65535U);
  EXPECT_TRUE(tall.Out.starts_with("User number 1\nUser number 2\n"));
  EXPECT_NE(tall.Out.find("\nUser number 40000\nUser number 40001\n"), std::string::npos);
  EXPECT_TRUE(tall.Out.ends_with("\nUser number 65535\n"));

  const ProgramResult rip = board.Preview({"--show", "BBS/TEXT/BULLET1.RIP"});
  EXPECT_EQ(rip.ExitCode, 0);
  EXPECT_EQ(rip.Out,
            "BULLET1.RIP is a RIPscrip script: a RIPscrip client draws it, and the gallery of "
            "vosket-preview shows it as a picture.\n");
}

TEST(PreviewProgram, ReportsWhatItCannotDo) {
  const DemoBoard board;
  const ProgramResult missing = board.Preview({"--show", "BBS/TEXT/NONE.ASC"});
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_TRUE(missing.Err.starts_with("Runtime error 2 at opening BBS/TEXT/NONE.ASC"))
      << missing.Err;
  // A bulletin too large to show is refused on the error stream, and the run
  // says so by its exit code.
  board.Dir.WriteFile("BBS/TEXT/HUGE.ASC", "");
  fs::resize_file(board.Dir.Path() / "BBS/TEXT/HUGE.ASC", (std::uintmax_t{64} << 20) + 1);
  const ProgramResult huge = board.Preview({"--show", "BBS/TEXT/HUGE.ASC"});
  EXPECT_EQ(huge.ExitCode, 1);
  EXPECT_EQ(huge.Out, "");
  EXPECT_EQ(huge.Err, "HUGE.ASC is larger than 64 MiB; it is not shown\n");
  const ProgramResult noDirectory = board.Preview({"BBS/NOTHERE", "web"});
  EXPECT_EQ(noDirectory.ExitCode, 3);
  EXPECT_FALSE(fs::exists(board.Web()));
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"BBS/TEXT"}, {"--show"}, {"-x", "web"}, {"a", "b", "c"}}) {
    const ProgramResult usage = board.Preview(words);
    EXPECT_EQ(usage.ExitCode, 1);
    EXPECT_TRUE(
        usage.Err.starts_with("Usage: vosket-preview BULLETIN-DIRECTORY OUTPUT-DIRECTORY\n"));
  }
}

}  // namespace
}  // namespace vosket::testing
