// The file-base words as the SysOp runs them: FO from cron, MOD and FLCFG
// answered from a pipe, FL writing its listing; the BBS's list files are
// compared byte for byte.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "fixture_bbs.h"
#include "support/file_base_records.h"
#include "support/record_bytes_text.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

/// What the console shows after the banner of a normal run.
std::string AfterBanner(const ProgramResult& run) {
  const std::string banner = "Reading Information..............Done!\n\n";
  const std::size_t at = run.Out.find(banner);
  return at == std::string::npos ? run.Out : run.Out.substr(at + banner.size());
}

/// The fixture BBS with a file base: two areas of conference A whose files
/// are on drive C:, an area of conference B and an area without a list.
class FileBaseBbs : public FixtureBbs {
 public:
  FileBaseBbs() {
    Dir().WriteFile("DATA/FBASES.DAT",
                    RecordFileBytes<FileAreaRecord>({
                        MakeArea("|09Utilities", "UTILS", R"(C:\FILES\UTILS\)", "s20cA", 1),
                        MakeArea("^3Mods", "MODS", R"(C:\FILES\MODS\)", "ca", 2),
                        MakeArea("Conference B", "OTHER", R"(C:\FILES\UTILS\)", "cB", 3),
                        MakeArea("No list", "NOLIST", R"(C:\FILES\UTILS\)", "CA", 4),
                    }));
    Dir().WriteFile("DATA/UTILS.DIR", RecordFileBytes(Utilities()));
    Dir().WriteFile("DATA/MODS.DIR", RecordFileBytes(Mods()));
    Dir().WriteFile("DATA/OTHER.DIR", RecordFileBytes(Other()));
    Dir().WriteFile("DATA/EXTENDED.DAT", RecordFileBytes<ExtendedDescriptionRecord>(
                                             {MakeExtended("", "Zip and unzip")}));
    // The host keeps the files in lower case, as a mounted DOS disk often does.
    Dir().WriteFile("drive/files/utils/pkzip.exe", std::string(7000, 'z'));
    Dir().WriteFile("drive/files/utils/arj.exe", "arj");
    Dir().WriteFile("drive/files/mods/techno.mod",
                    std::string("Techno Trance\0\0\0\0\0\0\0", 20) + "samples");
  }

  static std::vector<FileEntryRecord> Utilities() {
    return {MakeEntry({.FileName = "PKZIP   .EXE",
                       .Description = "Archiver",
                       .SizeK = 7,
                       .DownloadCount = 3,
                       .ExtendedIndex = 0,
                       .Offline = true},
                      1),
            MakeEntry({.FileName = "ARJ     .EXE",
                       .Description = "Another archiver",
                       .SizeK = 1,
                       .DownloadCount = 150},
                      2),
            MakeEntry({.FileName = "GONE    .ZIP", .Description = "Lost", .SizeK = 250}, 3)};
  }
  static std::vector<FileEntryRecord> Mods() {
    return {MakeEntry({.FileName = "TECHNO  .MOD", .Description = "A module", .SizeK = 40}, 4)};
  }
  static std::vector<FileEntryRecord> Other() {
    return {MakeEntry({.FileName = "GONE    .ZIP", .Description = "Not this conference"}, 5)};
  }

  [[nodiscard]] ProgramResult Run(std::vector<std::string> words,
                                  std::optional<std::string> input = std::nullopt,
                                  std::string limits = {}) const {
    return FixtureBbs::Run(ProgramCall{
        .Words = std::move(words),
        .Environment = {"VOSKET_DRIVE_C=" + (Dir().Path() / "drive").string(), "NO_COLOR=1"},
        .Input = std::move(input),
        .Limits = std::move(limits),
        .Under = Under});
  }

  /// The command each run goes under (ProgramCall::Under).
  std::string Under;
};

/// Where a case keeps the board's download files.
enum class Disk { Board, LargeInodes };

void PrintTo(Disk disk, std::ostream* out) {
  *out << (disk == Disk::Board ? "Board" : "LargeInodes");
}

#ifndef _WIN32
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// The ProgramCall::Under that shows a program the files of `folder`, as they
/// are, on a file system whose inode numbers do not fit in 32 bits: in a
/// mount namespace of the program's own, they are copied onto a fresh tmpfs,
/// which overlayfs shows at `folder` with xino=on (the number of the layer in
/// the top bits of every inode number); `layers` is an empty folder for the
/// layers. Checked on `probe`, a file under `folder`; empty, with the reason
/// in `whyNot`, where the host cannot make such a file system.
std::string OnLargeInodes(const fs::path& folder, const fs::path& layers, const fs::path& probe,
                          std::string& whyNot) {
  if (::geteuid() != 0) {
    whyNot =
        "a file system with inode numbers beyond 32 bits is made in a mount namespace, "
        "which needs root";
    return "";
  }
  for (const char* layer : {"lower", "upper", "work"}) fs::create_directories(layers / layer);
  std::string under =
      "unshare --mount sh -ec '"
      "layers=$1 folder=$2; shift 2; "
      "mount -t tmpfs vosket \"$layers/lower\"; "
      "cp -a \"$folder/.\" \"$layers/lower/\"; "
      "mount -t overlay -o \"lowerdir=$layers/lower,upperdir=$layers/upper,workdir=$layers/work,"
      "xino=on\" vosket \"$folder\"; "
      "exec \"$@\"' sh " +
      Quoted(layers.string()) + " " + Quoted(folder.string());
  const TempDirectory capture;
  const std::string command = "exec " + under + " stat -c %i " + Quoted(probe.string()) + " >" +
                              Quoted((capture.Path() / "out").string()) + " 2>" +
                              Quoted((capture.Path() / "err").string()) + " </dev/null";
  const bool ran = std::system(command.c_str()) == 0;
  const std::string shown = capture.ReadFile("out").value_or("");
  std::uint64_t inode = 0;
  std::from_chars(shown.data(), shown.data() + shown.size(), inode);
  if (!ran || inode <= std::numeric_limits<std::uint32_t>::max()) {
    whyNot =
        "this host makes no file system with inode numbers beyond 32 bits (tmpfs under "
        "overlayfs with xino=on in a mount namespace): " +
        capture.ReadFile("err").value_or("") + shown;
    return "";
  }
  return under;
}
#endif

class FileBaseProgramOn : public ::testing::TestWithParam<Disk> {};

INSTANTIATE_TEST_SUITE_P(Disks, FileBaseProgramOn,
                         ::testing::Values(Disk::Board, Disk::LargeInodes));

const std::string kWarning =
    "Please Make a Backup of ALL  *.DIR records before Running!\n\n"
    "Do not interrupt processing, this may cause data loss if\n"
    "it happens while writing to a .DAT file!\n";

TEST_P(FileBaseProgramOn, FilesOnlineBringsTheFlagsInLineWithTheDisk) {
  FileBaseBbs bbs;
  const TempDirectory layers;
  if (GetParam() == Disk::LargeInodes) {
    // A download file whose inode number and size do not fit in 32 bits,
    // sparse so that it takes no room.
    const fs::path pkzip = bbs.Dir().Path() / "drive/files/utils/pkzip.exe";
    std::string whyNot = "Windows has no mount namespaces";
#ifndef _WIN32
    bbs.Under = OnLargeInodes(bbs.Dir().Path() / "drive", layers.Path(), pkzip, whyNot);
#endif
    if (bbs.Under.empty()) GTEST_SKIP() << whyNot;
    fs::resize_file(pkzip, (std::uint64_t{5} << 30U) + 7000);
  }
  const auto started = std::chrono::steady_clock::now();
  const ProgramResult run = bbs.Run({"fo:a"});
  const auto elapsed = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(AfterBanner(run), kWarning +
                                  "Scanning > Utilities\n"
                                  "Scanning > ^3Mods\n"
                                  "Scanning > Conference B\n"
                                  "Scanning > No list\n"
                                  "The Number of Files places online is > 1\n"
                                  "The Number of Files taken offline is > 1\n");
  // Without a terminal to read the warning there is no pause.
  EXPECT_LT(elapsed, std::chrono::milliseconds(1500));

  std::vector<FileEntryRecord> utilities = FileBaseBbs::Utilities();
  utilities[0].SetOffline(false);
  utilities[2].SetOffline(true);
  EXPECT_EQ(bbs.Read("DATA/UTILS.DIR"), RecordFileBytes(utilities));
  EXPECT_EQ(bbs.Read("DATA/MODS.DIR"), RecordFileBytes(FileBaseBbs::Mods()));
  EXPECT_EQ(bbs.Read("DATA/OTHER.DIR"), RecordFileBytes(FileBaseBbs::Other()));
  EXPECT_EQ(bbs.Dir().ListNames("DATA"),
            "EXTENDED.DAT FBASES.DAT MODS.DIR OTHER.DIR USERS.DAT UTILS.DIR");

  const ProgramResult again = bbs.Run({"FO:A"});
  ASSERT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_TRUE(
      AfterBanner(again).ends_with("The Number of Files places online is > 0\n"
                                   "The Number of Files taken offline is > 0\n"));
  EXPECT_EQ(bbs.Read("DATA/UTILS.DIR"), RecordFileBytes(utilities));
}

TEST(FileBaseProgram, FailedWriteLeavesEachEntryMarkedOrNotAndTheNextRunEndsTheWork) {
  if (!ShellLimitsApply()) GTEST_SKIP() << kNoFileSizeLimit;
  const FileBaseBbs bbs;
  std::vector<FileEntryRecord> many(10, MakeEntry({.FileName = "GONE    .ZIP"}));
  bbs.Dir().WriteFile("DATA/UTILS.DIR", RecordFileBytes(many));
  // Files may be written up to 512 bytes: the marks of the first three
  // entries are written, the fourth's, at byte 573, cannot be.
  const ProgramResult run = bbs.Run({"FO:A"}, std::nullopt, "ulimit -f 1; trap '' XFSZ");
  EXPECT_EQ(run.ExitCode, 101) << run.Err;
  EXPECT_EQ(run.Err.rfind("Runtime error 101 at writing DATA\\UTILS.DIR", 0), 0U) << run.Err;
  std::vector<FileEntryRecord> marked = many;
  for (std::size_t i = 0; i < 3; ++i) marked[i].SetOffline(true);
  EXPECT_EQ(bbs.Read("DATA/UTILS.DIR"), RecordFileBytes(marked));
  EXPECT_EQ(bbs.Dir().ListNames("DATA"),
            "EXTENDED.DAT FBASES.DAT MODS.DIR OTHER.DIR USERS.DAT UTILS.DIR");

  const ProgramResult again = bbs.Run({"FO:A"});
  ASSERT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_TRUE(AfterBanner(again).ends_with("The Number of Files taken offline is > 7\n"));
  for (FileEntryRecord& entry : many) entry.SetOffline(true);
  EXPECT_EQ(bbs.Read("DATA/UTILS.DIR"), RecordFileBytes(many));
}

TEST(FileBaseProgram, MissingAreaFileChangesNothing) {
  const FileBaseBbs bbs;
  std::filesystem::remove(bbs.Dir().Path() / "DATA/FBASES.DAT");
  for (const char* word : {"FO:A", "MOD:MODS"}) {
    const ProgramResult run = bbs.Run({word});
    EXPECT_EQ(run.ExitCode, 2) << word;
    EXPECT_EQ(run.Err.rfind("Runtime error 2 at opening DATA\\FBASES.DAT", 0), 0U) << run.Err;
    EXPECT_EQ(bbs.Read("DATA/UTILS.DIR"), RecordFileBytes(FileBaseBbs::Utilities()));
    EXPECT_EQ(bbs.Read("DATA/MODS.DIR"), RecordFileBytes(FileBaseBbs::Mods()));
    EXPECT_EQ(bbs.Dir().ListNames("DATA"), "EXTENDED.DAT MODS.DIR OTHER.DIR USERS.DAT UTILS.DIR");
  }
}

TEST(FileBaseProgram, DescriptionUpdateTakesItsAnswersFromAPipe) {
  const FileBaseBbs bbs;
  const ProgramResult run = bbs.Run({"mod:mods"}, "E\nTecg\bhno  \bTrance\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out.substr(run.Out.find("Using DIR file")),
            "Using DIR file > DATA\\MODS.DIR\n"
            "\n"
            "Using file > TECHNO  .MOD\n"
            "Old Description : A module\n"
            "New Description : Name of Mod > Techno Trance" +
                std::string(7, '\0') +
                "\n"
                "Do you want to (R)eplace/(E)nter Own/(N)othing (Default) ? \n"
                "\n"
                "Please Enter A New Description (50 Max) : \n" +
                std::string(50, '-') +
                "\n"
                "Tecg hno   Trance \n"
                "\n"
                "Replacing MODS.DIR with Update, and renaming it MODS.VSK\n");
  std::vector<FileEntryRecord> mods = FileBaseBbs::Mods();
  mods[0].SetDescription("Techno Trance");
  EXPECT_EQ(bbs.Read("DATA/MODS.DIR"), RecordFileBytes(mods));
  EXPECT_EQ(bbs.Read("DATA/MODS.VSK"), RecordFileBytes(FileBaseBbs::Mods()));

  ASSERT_EQ(bbs.Run({"MOD:MODS"}, "R\n").ExitCode, 0);
  EXPECT_EQ(bbs.Read("DATA/MODS.VSK"), RecordFileBytes(mods));
  mods[0].SetDescription("Name of Mod > Techno Trance" + std::string(7, '\0'));
  EXPECT_EQ(bbs.Read("DATA/MODS.DIR"), RecordFileBytes(mods));
  EXPECT_EQ(bbs.Dir().ListNames("DATA"),
            "EXTENDED.DAT FBASES.DAT MODS.DIR MODS.VSK OTHER.DIR USERS.DAT UTILS.DIR");
}

TEST(FileBaseProgram, InputEndingDuringTheDescriptionUpdateKeepsTheList) {
  const FileBaseBbs bbs;
  const ProgramResult run = bbs.Run({"MOD:MODS"}, "E\n");
  EXPECT_EQ(run.ExitCode, 100) << run.Err;
  EXPECT_NE(run.Err.find("input ended"), std::string::npos) << run.Err;
  EXPECT_EQ(bbs.Read("DATA/MODS.DIR"), RecordFileBytes(FileBaseBbs::Mods()));
  EXPECT_EQ(bbs.Dir().ListNames("DATA"),
            "EXTENDED.DAT FBASES.DAT MODS.DIR OTHER.DIR USERS.DAT UTILS.DIR");
}

TEST(FileBaseProgram, SetUpThenListing) {
  const FileBaseBbs bbs;
  const ProgramResult setUp =
      bbs.Run({"flcfg", "M"}, "\nALL FILE.CFG\nALLFILE.CFG\nTEXT\\ALLFILE.LST\ny\nYes\nn\n\n");
  ASSERT_EQ(setUp.ExitCode, 0) << setUp.Err;
  EXPECT_EQ(setUp.Out.find("Reading Information"), std::string::npos) << setUp.Out;
  // A name that FL:{cfg} cannot give is asked again; the last line says
  // what was written where.
  const std::string again = "Please enter a name with no blanks, such as ALLFILE.CFG!\n";
  EXPECT_TRUE(
      setUp.Out.starts_with("\nWhat name do you wish to give this CFG file? (EX: ALLFILE.CFG)\n\n" +
                            again + "ALL FILE.CFG\n" + again + "ALLFILE.CFG\n\n"))
      << setUp.Out;
  EXPECT_TRUE(setUp.Out.ends_with(
      "Do you wish to include this in the list (Y/N) <N> ? \n"
      "Wrote ALLFILE.CFG with 2 areas; VOSKET FL:ALLFILE.CFG writes TEXT\\ALLFILE.LST\n"))
      << setUp.Out;
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "");
  EXPECT_EQ(bbs.Read("ALLFILE.CFG"),
            "TEXT\\ALLFILE.LST\r\n\r\nUtilities\r\nUTILS\r\nMods\r\nMODS\r\n");

  const ProgramResult list = bbs.Run({"FL:allfile.cfg"});
  ASSERT_EQ(list.ExitCode, 0) << list.Err;
  EXPECT_EQ(AfterBanner(list),
            "Using CFG file > ALLFILE.CFG\nWriting info to > TEXT\\ALLFILE.LST\n");
  const std::string rule(77, '\xCD');
  const std::string header = "\xC9" + std::string(11, '\xCD') + "\xCB" + std::string(5, '\xCD') +
                             "\xCB" + std::string(4, '\xCD') + "\xCB" + std::string(53, '\xCD') +
                             "\xBB\r\n"
                             "\xBA"
                             "Filename   \xBA Size\xBA#DLs\xBA"
                             "Description" +
                             std::string(42, ' ') +
                             "\xBA\r\n"
                             "\xC8" +
                             std::string(11, '\xCD') + "\xCA" + std::string(5, '\xCD') + "\xCA" +
                             std::string(4, '\xCD') + "\xCA" + std::string(53, '\xCD') + "\xBC\r\n";
  EXPECT_EQ(bbs.Read("TEXT/ALLFILE.LST"),
            "This List Was Generated on 3/7/2025\r\n"
            "\xDB" +
                std::string(52, '\xDF') +
                "\xDB\r\n"
                "\xDB           Listing of Files on This BBS             \xDB\r\n" +
                std::string(54, '\xDF') +
                "\r\n"
                "\r\n"
                "\xC9" +
                std::string(11, '\xCD') +
                "\xBB\r\n"
                "\xBA Utilities \xBA\r\n"
                "\xC8" +
                std::string(11, '\xCD') + "\xBC\r\n" + header +
                "PKZIP   .EXE    7k [ 3] Archiver\r\n"
                "                        Zip and unzip\r\n"
                "ARJ     .EXE    1k [150] Another archiver\r\n"
                "GONE    .ZIP  250k [ 0] Lost\r\n" +
                rule +
                "\r\n"
                "Utilities contains 3 files, 258k\r\n"
                "\r\n"
                "\r\n"
                "\xC9" +
                std::string(6, '\xCD') +
                "\xBB\r\n"
                "\xBA Mods \xBA\r\n"
                "\xC8" +
                std::string(6, '\xCD') + "\xBC\r\n" + header +
                "TECHNO  .MOD   40k [ 0] A module\r\n" + rule +
                "\r\n"
                "Mods contains 1 files, 40k\r\n"
                "\r\n");
}

}  // namespace
}  // namespace vosket::testing
