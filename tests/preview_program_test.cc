// vosket-preview on the demo BBS: the pictures, the gallery page opened in a
// headless Chromium, and --show.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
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
/// after PG1, so its graph stays; the CD PHOTOS in drive D:), and a user list
/// far taller than any picture.
struct DemoBoard {
  TempDirectory Dir;

  DemoBoard() {
    EXPECT_EQ(RunProgram(kMakeDemoBbsBinary, Dir.Path(), {.Words = {"BBS"}}).ExitCode, 0);
    const ProgramResult run =
        RunProgram(kVosketBinary, Dir.Path() / "BBS",
                   {.Words = {"NUMS",  "M",
                              "C",     "DLK",
                              "DL",    "ULK",
                              "UL",    "CG",
                              "PG1",   "PG2",
                              "USERS", "USER-",
                              "USER+", "PH-",
                              "PH+",   "BDAY",
                              "SEX",   "YD:FD\\FD.LOG-YESTRDAY",
                              "CDS",   "FL:ALLFILE.CFG"},
                    .Environment = {"VOSKET_DRIVE_D=" + (Dir.Path() / "BBS" / "CD").string(),
                                    "VOSKET_LABEL_D=PHOTOS"}});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    std::string list;
    for (int user = 1; user <= 65535; ++user)
      list += "User number " + std::to_string(user) + "\r\n";
    Dir.WriteFile("BBS/TEXT/TALL.LST", list);
  }

  [[nodiscard]] fs::path Text() const { return Dir.Path() / "BBS" / "TEXT"; }
  [[nodiscard]] fs::path Web() const { return Dir.Path() / "web"; }

  [[nodiscard]] ProgramResult Preview(std::vector<std::string> words) const {
    return RunProgram(kPreviewBinary, Dir.Path(), {.Words = std::move(words)});
  }
  /// The gallery made in the BBS's main directory, where VOSKET.CFG is.
  [[nodiscard]] ProgramResult Gallery() const {
    return RunProgram(kPreviewBinary, Dir.Path() / "BBS", {.Words = {"TEXT", "../web"}});
  }
};

/// The demo board's bulletins in the gallery's order: the Top-15 rankings,
/// the graphs, the user and phone lists, birthdays, male/female and phone
/// prefixes, the file listing, the mailer's screen, the CD bulletin, then the
/// BBS's own by name.
const std::vector<std::string> kGalleryOrder = {
    "BULLET1.ASC", "BULLET1.RIP", "BULLET2.ASC", "BULLET2.RIP",  "BULLET3.ASC",  "BULLET3.RIP",
    "BULLET4.ASC", "BULLET4.RIP", "BULLET5.ASC", "BULLET5.RIP",  "BULLET6.ASC",  "BULLET6.RIP",
    "BULLET7.ANS", "BULLET7.ASC", "BULLET8.ANS", "BULLET8.ASC",  "USERS.LST",    "A_USER.LST",
    "R_USER.LST",  "A_PHONE.LST", "R_PHONE.LST", "BIRTHDAY.ANS", "BIRTHDAY.ASC", "BULLETA.ANS",
    "BULLETA.ASC", "BULLET9.ANS", "BULLET9.ASC", "ALLFILE.LST",  "YESTRDAY.ANS", "YESTRDAY.ASC",
    "CDROM.ANS",   "CDROM.ASC",   "PHOTOS.ANS",  "PHOTOS.ASC",   "TALL.LST"};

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

/// The file names of the cards of a gallery page, in their order.
std::vector<std::string> CardFiles(const std::string& page) {
  std::vector<std::string> files;
  for (std::size_t at = page.find("<h3>"); at != std::string::npos;
       at = page.find("<h3>", at + 1)) {
    const std::size_t end = page.find("</h3>", at);
    std::string heading = page.substr(at + 4, end - at - 4);
    const std::size_t span = heading.find("<span class=\"file\">");
    if (span != std::string::npos)
      heading = heading.substr(span + 19, heading.find("</span>") - span - 19);
    files.push_back(heading);
  }
  return files;
}

TEST(PreviewProgram, DrawsEveryBulletinOfTheDemoBoardAndItsGallery) {
  const DemoBoard board;
  const ProgramResult run = board.Gallery();
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("BULLET1.ASC -> ../web/BULLET1.ASC.png\n"), std::string::npos);
  EXPECT_NE(run.Out.find("TALL.LST: No picture: TALL.LST is 65,535 lines tall"), std::string::npos);
  EXPECT_EQ(run.Out.find("No VOSKET.CFG"), std::string::npos);
  std::vector<std::string> expected;
  for (const std::string& name : Names(board.Text(), "")) {
    if (name != "TALL.LST") expected.push_back(name + ".png");
  }
  EXPECT_EQ(expected.size(), 34U);
  EXPECT_TRUE(run.Out.ends_with("Gallery of 35 bulletins: ../web/index.html\n")) << run.Out;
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
  EXPECT_EQ(Count(page, "<article>"), 35U);
  EXPECT_EQ(Count(page, "<img "), 34U);
  EXPECT_EQ(CardFiles(page), kGalleryOrder);
  // Each card says what the bulletin is; the names come from VOSKET.CFG and
  // CDCFG.VSK of the BBS's directory, the lists' from their fixed names.
  for (const char* heading :
       {"<h2>Top 15 rankings</h2>", "<h3>Top 15 message posters <span class=\"file\">BULLET1.ASC",
        "<h3>Top 15 uploaders by files <span class=\"file\">BULLET6.RIP", "<h2>Graphs</h2>",
        "<h3>Calls per day <span class=\"file\">BULLET7.ANS",
        "<h3>Usage graph <span class=\"file\">BULLET8.ASC", "<h2>User and phone lists</h2>",
        "<h3>Users by name <span class=\"file\">USERS.LST",
        "<h3>Phone numbers by real name <span class=\"file\">R_PHONE.LST",
        "<h3>Birthdays today <span class=\"file\">BIRTHDAY.ANS",
        "<h3>Users by phone prefix <span class=\"file\">BULLET9.ASC",
        "<h3>File listing <span class=\"file\">ALLFILE.LST",
        "<h3>Yesterday&#39;s mailer activity <span class=\"file\">YESTRDAY.ANS",
        "<h2>CD bulletin</h2>", "<h3>The CD online <span class=\"file\">CDROM.ASC",
        "<h2>Other bulletins</h2>\n<div class=\"cards\">\n<article>\n<h3>PHOTOS.ANS</h3>"}) {
    EXPECT_NE(page.find(heading), std::string::npos) << heading;
  }
  EXPECT_NE(page.find("alt=\"Top 15 Message Posters on This BBS\""), std::string::npos);
  // Titled with the BBS's name from KORVANTA.DAT, never with a host path.
  EXPECT_NE(page.find("<title>Bulletins of The Demo Board</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>Bulletins of The Demo Board</h1>"), std::string::npos);
  EXPECT_EQ(page.find(board.Dir.Path().string()), std::string::npos);
  // What holds for every RIP picture is said once, under the rankings' heading.
  EXPECT_EQ(Count(page, "the VGA&#39;s 8x8 font stands in for the stroked fonts"), 1U);
  EXPECT_NE(page.find("<h2>Top 15 rankings</h2>\n<p class=\"note\">The RIPscrip scripts are drawn "
                      "at 640 x 350; the VGA&#39;s 8x8 font stands in for the stroked fonts a "
                      "RIPscrip client uses.</p>\n<div class=\"cards\">"),
            std::string::npos);
  EXPECT_NE(page.find("Commands not drawn: G. The preview does not draw these, so what they draw "
                      "is missing from this picture; a RIPscrip client draws it, and the file is "
                      "not at fault."),
            std::string::npos);

  // Named with --config from elsewhere, the same; without it, outside the
  // BBS's directory, the default base names, which the run says.
  const ProgramResult named = board.Preview({"--config", "BBS/VOSKET.CFG", "BBS/TEXT", "named"});
  ASSERT_EQ(named.ExitCode, 0) << named.Err;
  const std::string namedPage = board.Dir.ReadFile("named/index.html").value_or("");
  EXPECT_EQ(CardFiles(namedPage), kGalleryOrder);
  EXPECT_NE(namedPage.find("<h1>Bulletins of The Demo Board</h1>"), std::string::npos);
  const ProgramResult outside = board.Preview({"BBS/TEXT", "outside"});
  ASSERT_EQ(outside.ExitCode, 0) << outside.Err;
  EXPECT_TRUE(
      outside.Out.starts_with("No VOSKET.CFG here: the bulletins are named by the default "
                              "base names, BULLET1 to BULLETA (--config PATH names the "
                              "file)\n"
                              "No KORVANTA.DAT beside VOSKET.CFG: the gallery is titled "
                              "\"Bulletins\" without the BBS's name\n"))
      << outside.Out;
  const std::string outsidePage = board.Dir.ReadFile("outside/index.html").value_or("");
  EXPECT_NE(outsidePage.find("<h3>Top 15 message posters <span"), std::string::npos);
  EXPECT_NE(outsidePage.find("<h3>CDROM.ANS</h3>"), std::string::npos);  // no CDCFG.VSK here
  EXPECT_NE(outsidePage.find("<title>Bulletins</title>"), std::string::npos);
  EXPECT_EQ(outsidePage.find("BBS/TEXT"), std::string::npos);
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
  if (::geteuid() == 0) flags.emplace_back("--no-sandbox");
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

/// What the browser laid out: one line per card and per image, as the probe
/// below writes them.
struct Layout {
  std::string Images;              // "34 of 34" decoded
  int PageWidth = 0;               // the window's width in CSS pixels
  int ContentWidth = 0;            // the page's scroll width: wider means cut off
  std::vector<std::string> Files;  // the cards' file names in document order
  std::vector<int> CardLefts;      // the cards' left and right edges
  std::vector<int> CardRights;
  std::vector<std::pair<int, int>> ImageWidths;  // shown, natural
  std::vector<int> ImageRights;
};

Layout ReadLayout(const std::string& dom) {
  Layout layout;
  const std::size_t start = dom.find("<pre id=\"probe\">");
  const std::size_t end = dom.find("</pre>", start);
  if (start == std::string::npos || end == std::string::npos) return layout;
  std::istringstream lines(dom.substr(start + 16, end - start - 16));
  std::string word;
  while (lines >> word) {
    if (word == "images") {
      std::string of;
      std::string all;
      lines >> layout.Images >> of >> all;
      layout.Images += " of " + all;
    } else if (word == "page") {
      lines >> layout.PageWidth >> layout.ContentWidth;
    } else if (word == "card") {
      std::string file;
      int left = 0;
      int right = 0;
      lines >> file >> left >> right;
      layout.Files.push_back(file);
      layout.CardLefts.push_back(left);
      layout.CardRights.push_back(right);
    } else if (word == "image") {
      int shown = 0;
      int natural = 0;
      int right = 0;
      lines >> shown >> natural >> right;
      layout.ImageWidths.emplace_back(shown, natural);
      layout.ImageRights.push_back(right);
    }
  }
  return layout;
}

/// A script put into a copy of the page that, once the page has loaded,
/// writes what the browser made of it: the images it could decode (a missing
/// or broken PNG has no natural size), the page's width against the
/// window's, each card's edges and each picture's shown and natural width.
constexpr std::string_view kProbe =
    "<script>window.addEventListener('load', () => {"
    " const images = [...document.images];"
    " const lines = ['images ' + images.filter((i) => i.complete && i.naturalWidth > 0).length +"
    " ' of ' + images.length,"
    " 'page ' + document.documentElement.clientWidth + ' ' + document.documentElement.scrollWidth];"
    " for (const card of document.querySelectorAll('article')) {"
    " const box = card.getBoundingClientRect(); const file = card.querySelector('h3 span.file');"
    " lines.push('card ' + (file || card.querySelector('h3')).textContent + ' ' +"
    " Math.round(box.left) + ' ' + Math.round(box.right)); }"
    " for (const image of images) { const box = image.getBoundingClientRect();"
    " lines.push('image ' + Math.round(box.width) + ' ' + image.naturalWidth + ' ' +"
    " Math.round(box.right)); }"
    " const pre = document.createElement('pre'); pre.id = 'probe';"
    " pre.textContent = lines.join('\\n'); document.body.append(pre); });"
    "</script>\n</body>";

TEST(PreviewProgram, TheGalleryLoadsInAHeadlessBrowser) {
  if (!fs::exists("/usr/bin/chromium")) {
    GTEST_SKIP() << "Chromium is missing (bash scripts/ensure_tools.sh --browser installs it)";
  }
  const DemoBoard board;
  ASSERT_EQ(board.Gallery().ExitCode, 0);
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

  std::string probed = page;
  probed.replace(probed.rfind("</body>"), 7, kProbe);
  board.Dir.WriteFile("web/probe.html", probed);
  // 1600 pixels hold two screens side by side, 800 one, and 600 one made
  // smaller to fit; no picture is ever shown larger than it is.
  for (const int width : {1600, 800, 600}) {
    SCOPED_TRACE("window " + std::to_string(width) + " pixels wide");
    const TempDirectory profile;
    const ProgramResult dom = RunChromium(
        profile.Path(), {"--hide-scrollbars", "--window-size=" + std::to_string(width) + ",1200",
                         "--virtual-time-budget=5000", "--dump-dom",
                         "file://" + (board.Web() / "probe.html").string()});
    EXPECT_EQ(dom.ExitCode, 0) << dom.Err;
    EXPECT_EQ(ConsoleLines(dom.Err), std::vector<std::string>{});
    const Layout layout = ReadLayout(dom.Out);
    EXPECT_EQ(layout.Images, "34 of 34") << dom.Out.substr(0, 2000);
    EXPECT_EQ(layout.PageWidth, width);
    EXPECT_LE(layout.ContentWidth, width);  // nothing cut off at the right
    EXPECT_EQ(layout.Files, kGalleryOrder);
    const std::set<int> columns(layout.CardLefts.begin(), layout.CardLefts.end());
    EXPECT_EQ(columns.size(), width == 1600 ? 2U : 1U);
    for (const int right : layout.CardRights) EXPECT_LE(right, width);
    for (const int right : layout.ImageRights) EXPECT_LE(right, width);
    ASSERT_EQ(layout.ImageWidths.size(), 34U);
    for (const auto& [shown, natural] : layout.ImageWidths) {
      if (width == 600) {
        EXPECT_LT(shown, natural);
        EXPECT_GT(shown, 500);  // only as small as the window needs
      } else {
        EXPECT_EQ(shown, natural);
      }
    }
  }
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
  const std::string usageLine =
      "Usage: vosket-preview [--config VOSKET.CFG] BULLETIN-DIRECTORY OUTPUT-DIRECTORY\n";
  const struct {
    std::vector<std::string> words;
    const char* first;  // the line before the usage, if any
  } usages[] = {
      {{}, ""},
      {{"BBS/TEXT"}, ""},
      {{"--show"}, ""},
      {{"a", "b", "c"}, ""},
      {{"--config", "BBS/TEXT", "web"}, ""},
      // An option it does not know is named.
      {{"-x", "web"}, "Unknown option: -x\n"},
      {{"--config", "BBS/VOSKET.CFG", "-x", "web"}, "Unknown option: -x\n"},
      {{"--colour", "BBS/TEXT", "web"}, "Unknown option: --colour\n"},
      {{"BBS/TEXT", "web", "--verbose"}, "Unknown option: --verbose\n"},
  };
  for (const auto& c : usages) {
    const ProgramResult usage = board.Preview(c.words);
    EXPECT_EQ(usage.ExitCode, 1);
    EXPECT_TRUE(usage.Err.starts_with(c.first + usageLine)) << usage.Err;
  }
  // The pictures written into the bulletin directory itself would be listed
  // to the callers: refused, with nothing written.
  const std::string listed = board.Dir.ListNames("BBS/TEXT");
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"BBS/TEXT", "BBS/TEXT"},
        {"BBS/TEXT", "./BBS/TEXT/"},
        {"--config", "BBS/VOSKET.CFG", "BBS/TEXT", (board.Dir.Path() / "BBS/TEXT").string()}}) {
    const ProgramResult same = board.Preview(words);
    EXPECT_EQ(same.ExitCode, 1) << words.back();
    EXPECT_EQ(same.Out, "");
    EXPECT_EQ(same.Err,
              "The gallery's pictures and index.html would go into the bulletin "
              "directory " +
                  words[words.size() - 2] +
                  " itself, where the BBS would list them to its callers; name "
                  "another OUTPUT-DIRECTORY, such as a web server's folder.\n");
    EXPECT_EQ(board.Dir.ListNames("BBS/TEXT"), listed);
  }
  // A KORVANTA.DAT shorter than its record stops the gallery before anything
  // is written, as it stops vosket.
  board.Dir.WriteFile("SHORT/VOSKET.CFG", board.Dir.ReadFile("BBS/VOSKET.CFG").value_or(""));
  board.Dir.WriteFile("SHORT/korvanta.dat", "The Demo Board");
  const ProgramResult shortMain =
      board.Preview({"--config", "SHORT/VOSKET.CFG", "BBS/TEXT", "web"});
  EXPECT_EQ(shortMain.ExitCode, 100);
  EXPECT_EQ(shortMain.Err,
            "Runtime error 100 at reading SHORT/korvanta.dat (shorter than its record)\n");
  EXPECT_FALSE(fs::exists(board.Web()));
  // A VOSKET.CFG named but missing stops the gallery before anything is written.
  const ProgramResult noConfig = board.Preview({"--config", "NOTHERE.CFG", "BBS/TEXT", "web"});
  EXPECT_EQ(noConfig.ExitCode, 2);
  EXPECT_TRUE(noConfig.Err.starts_with("Runtime error 2 at opening NOTHERE.CFG")) << noConfig.Err;
  EXPECT_FALSE(fs::exists(board.Web()));
}

// Rows that only line feeds pass through are finished once they scroll out of
// view, however many there are: the text after them is shown.
TEST(PreviewBounds, ShowKeepsTheTextAfterAnyRunOfBlankLines) {
  const TempDirectory dir;
  for (const int blanks : {4121, 20000}) {
    SCOPED_TRACE(std::to_string(blanks) + " blank lines");
    std::string text = "|11Before the blank lines\r\n";
    for (int line = 0; line < blanks; ++line) text += "\r\n";
    text += "|14After the blank lines\r\nThe last line\r\n";
    dir.WriteFile("GAP.ASC", text);
    const ProgramResult shown =
        RunProgram(kPreviewBinary, dir.Path(), {.Words = {"--show", "GAP.ASC"}});
    ASSERT_EQ(shown.ExitCode, 0) << shown.Err;
    EXPECT_EQ(shown.Err, "");
    EXPECT_EQ(shown.Out, "Before the blank lines\n" +
                             std::string(static_cast<std::size_t>(blanks), '\n') +
                             "After the blank lines\nThe last line\n");
  }
}

/// The gallery of a folder that holds the one bulletin `name`; its card's note.
std::string GalleryNote(const TempDirectory& dir, const std::string& name,
                        const std::string& bytes) {
  fs::remove_all(dir.Path() / "in");
  fs::remove_all(dir.Path() / "out");
  dir.WriteFile("in/" + name, bytes);
  const ProgramResult run = RunProgram(kPreviewBinary, dir.Path(), {.Words = {"in", "out"}});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(DecodePng(dir.ReadFile("out/" + name + ".png").value_or("")).has_value()) << name;
  const std::string page = dir.ReadFile("out/index.html").value_or("");
  const std::size_t note = page.find("<p class=\"note\">", page.find("<article>"));
  return note == std::string::npos ? "" : page.substr(note, page.find("</p>", note) - note);
}

// A text scale of 1295 makes each glyph larger than the screen: only what
// falls on the screen is drawn, so the script is drawn at once, small or large.
TEST(PreviewBounds, AHugeTextScaleIsDrawnOnlyWhereItIsOnTheScreen) {
  const TempDirectory dir;
  const std::string small = "!|Y0000ZZ00|@0000" + std::string(200, '\xDB') + "\r\n";
  ASSERT_EQ(small.size(), 219U);
  EXPECT_EQ(GalleryNote(dir, "SCALE.RIP", small).find("stopped"), std::string::npos);
  const std::optional<RgbPicture> picture =
      DecodePng(dir.ReadFile("out/SCALE.RIP.png").value_or(""));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->At(0, 0), (RgbColour{0xFF, 0xFF, 0xFF}));  // a corner of a full block

  // 64 KiB of such text and of buttons as large with labels far wider than
  // the screen: drawn, up to where the drawing a picture gets runs out.
  std::string large;
  while (large.size() < (std::size_t{64} << 10)) {
    large += "!|Y0000ZZ00|@0000" + std::string(200, '\xDB') + "|1U0000ZZZZ0000<>" +
             std::string(300, 'M') + "<>\r\n";
  }
  const std::string note = GalleryNote(dir, "LARGE.RIP", large);
  EXPECT_EQ(note.find("Commands not drawn"), std::string::npos) << note;
}

// A script that asks for more drawing than a picture gets (here the screen
// erased again and again) is drawn up to that point, and the card says so.
TEST(PreviewBounds, AScriptThatAsksForTooMuchDrawingStopsAndSaysWhere) {
  const TempDirectory dir;
  std::string script = "!|c0E|R00000A0A";
  for (int i = 0; i < 200000; ++i) script += "|e";
  const std::string note = GalleryNote(dir, "BUSY.RIP", script + "\r\n");
  EXPECT_NE(note.find("Drawing stopped at command 131: the script asks for more drawing than the "
                      "preview gives one picture, so what the commands from there on draw is "
                      "missing from it."),
            std::string::npos)
      << note;
}

}  // namespace
}  // namespace vosket::testing
