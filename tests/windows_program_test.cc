// What only a Windows host has: folders with spaces and letters beyond
// ASCII, words that carry such letters, and files that another program holds
// open. The same words run on the same fixture as on Linux, so what they
// write is compared with a run on a plain folder.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "fixture_bbs.h"
#include "mailer/last_call_record.h"
#include "mailer/last_on_record.h"
#include "support/file_base_records.h"
#include "support/record_bytes_text.h"

namespace vosket::testing {
namespace {

/// A path from UTF-8 text, whatever the system's ANSI code page.
std::filesystem::path FromUtf8(std::string_view utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteHostFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string LastOnFile(std::string_view name, std::uint16_t number) {
  LastOnRecord record;
  record.SetCallNumber(9536);
  record.SetCallerName(name);
  record.SetUserNumber(number);
  record.SetLogonTime("07:25p");
  return RawBytes(record);
}

/// The fixture BBS copied to "Retro BBS\Müller Straße" under a temporary
/// folder, with KORVANTA.DAT naming its directories on drive C:, which
/// VOSKET_DRIVE_C maps to that folder.
class AccentedBbs {
 public:
  AccentedBbs()
      : root_(dir_.Path() / "Retro BBS" /
              FromUtf8("M\xC3\xBCller Stra\xC3\x9F"
                       "e")) {
    const FixtureBbs plain;
    std::filesystem::create_directories(root_);
    std::filesystem::copy(plain.Dir().Path(), root_ / "BBS",
                          std::filesystem::copy_options::recursive);
    WriteHostFile(root_ / "BBS" / "KORVANTA.DAT",
                  MainConfigFile("C:\\BBS\\DATA\\", "C:\\BBS\\TEXT\\"));
  }

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
  [[nodiscard]] ProgramResult Run(ProgramCall call) const {
    call.Environment.push_back("VOSKET_DRIVE_C=" + Utf8Path(root_));
    return RunProgram(kVosketBinary, root_ / "BBS", call);
  }

 private:
  TempDirectory dir_;
  std::filesystem::path root_;
};

TEST(WindowsProgram, BbsInAFolderWithASpaceAndAccentedLettersWritesTheSameBytes) {
  const FixtureBbs plain;
  const ProgramResult expected = plain.Run({"M", "DLK"});
  ASSERT_EQ(expected.ExitCode, 0) << expected.Err;

  const AccentedBbs bbs;
  const ProgramResult run = bbs.Run({.Words = {"M", "DLK"}});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("Now Generating > C:\\BBS\\TEXT\\BULLET1.ASC\n"), std::string::npos)
      << run.Out;
  for (const char* name : {"BULLET1.ASC", "BULLET1.RIP", "BULLET3.ASC", "BULLET3.RIP"}) {
    const std::string made = ReadHostFile(bbs.Root() / "BBS" / "TEXT" / name);
    EXPECT_FALSE(made.empty()) << name;
    EXPECT_EQ(made, plain.Read(std::string("TEXT/") + name)) << name;
  }
}

TEST(WindowsProgram, WordsCarryLettersBeyondAscii) {
  const FixtureBbs bbs;
  bbs.Dir().WriteFile("DATA/LASTON.DAT", LastOnFile("Night Owl", 2));
  const std::string before(LastCallRecord::kSize, '\0');
  WriteHostFile(bbs.Dir().Path() / FromUtf8("F\xC3\xBCr den Mailer") / "LASTCALL.FD", before);
  bbs.Dir().WriteFile("FD/LASTCALL.FD", before);

  const ProgramResult expected = bbs.Run({"FD:FD\\LASTCALL.FD"});
  ASSERT_EQ(expected.ExitCode, 0) << expected.Err;
  const ProgramResult run = bbs.Run({"FD:F\xC3\xBCr den Mailer\\LASTCALL.FD"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string updated = bbs.Read("FD/LASTCALL.FD");
  EXPECT_NE(updated, before);
  EXPECT_EQ(ReadHostFile(bbs.Dir().Path() / FromUtf8("F\xC3\xBCr den Mailer") / "LASTCALL.FD"),
            updated);

  const ProgramResult missing =
      bbs.Run({"FD:F\xC3\xBCr den Mailer\\N\xC3\x84"
               "CHSTER.FD"});
  ASSERT_EQ(missing.ExitCode, 1) << missing.Err;
  // The words are upper-cased as DOS does it: the ASCII letters only.
  EXPECT_NE(missing.Out.find("Cannot find F\xC3\xBCR DEN MAILER\\N\xC3\x84"
                             "CHSTER.FD\n"),
            std::string::npos)
      << missing.Out;
}

TEST(WindowsProgram, ABulletinHeldOpenByAnotherProgramKeepsItsBytes) {
  const FixtureBbs bbs;
  bbs.Dir().WriteFile("TEXT/BULLET1.ASC", "the callers are reading this");
  // The BBS shows the bulletin and lets others read and write it, not replace it.
  const HANDLE held = ::CreateFileW((bbs.Dir().Path() / "TEXT" / "BULLET1.ASC").c_str(),
                                    GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ProgramResult run = bbs.Run({"M"});
  ::CloseHandle(held);
  EXPECT_EQ(run.ExitCode, 5) << run.Err;
  EXPECT_EQ(run.Err.rfind("Runtime error 5 at writing TEXT\\BULLET1.ASC", 0), 0U) << run.Err;
  EXPECT_EQ(bbs.Read("TEXT/BULLET1.ASC"), "the callers are reading this");
  // The picture beside it is written; no temporary file is left.
  EXPECT_EQ(bbs.Dir().ListNames("TEXT"), "BULLET1.ASC BULLET1.RIP");
}

TEST(WindowsProgram, AListHeldOpenByTheBbsIsMarkedInPlaceWhileItHoldsIt) {
  const FixtureBbs bbs;
  bbs.Dir().WriteFile("DATA/FBASES.DAT", RecordFileBytes<FileAreaRecord>({MakeArea(
                                             "Utilities", "UTILS", "C:\\FILES\\UTILS\\", "cA")}));
  // The file is on the disk but flagged offline, so FO has to mark the list.
  const std::vector<FileEntryRecord> before = {
      MakeEntry({.FileName = "ARJ     .EXE", .SizeK = 1, .Offline = true})};
  bbs.Dir().WriteFile("DATA/UTILS.DIR", RecordFileBytes(before));
  bbs.Dir().WriteFile("drive/FILES/UTILS/ARJ.EXE", "arj");
  const ProgramCall fo{
      .Words = {"FO:A"},
      .Environment = {"VOSKET_DRIVE_C=" + Utf8Path(bbs.Dir().Path() / "drive"), "NO_COLOR=1"}};

  // DOSBox lets others read and write the files the BBS has open, not
  // replace them: FO writes the entry's status byte into the list it holds.
  const HANDLE held = ::CreateFileW(
      (bbs.Dir().Path() / "DATA" / "UTILS.DIR").c_str(), GENERIC_READ | GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ProgramResult marked = bbs.Run(fo);
  ::CloseHandle(held);
  ASSERT_EQ(marked.ExitCode, 0) << marked.Err;
  EXPECT_EQ(bbs.Read("DATA/UTILS.DIR"),
            RecordFileBytes(std::vector<FileEntryRecord>{
                MakeEntry({.FileName = "ARJ     .EXE", .SizeK = 1, .Offline = false})}));
  EXPECT_EQ(bbs.Dir().ListNames("DATA"), "FBASES.DAT USERS.DAT UTILS.DIR");
}

}  // namespace
}  // namespace vosket::testing
