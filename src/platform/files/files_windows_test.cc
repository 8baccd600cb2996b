/*
 * Runs the DOS-style file calls against real Windows files and checks the bytes, names and DOS
 * error codes that come out. Most tests fill a TempDirectory, under which relative DOS paths are
 * looked up, and then look at the result from outside, through the directory's helpers, a stream
 * or a second handle. HeldFile plays the other program: its sharing flags decide whether a record
 * can be shared, a replacement has to wait or a temporary file counts as live. Failures are caught
 * by ErrorOf, so that both the code and the wording of the place can be compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "platform/process/run_error.h"
#include "platform/windows_api.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::ScopedEnvironment;
using testing::TempDirectory;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

/// A path from UTF-8 text, whatever the system's ANSI code page.
std::filesystem::path Utf8Path(std::string_view utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

// A file that cannot be opened gives empty text, so a wrongly spelled name fails the comparison
// instead of throwing. Binary mode keeps line ends as they are on the disk.
std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The file held open by another program for as long as this lives, as the
/// BBS in DOSBox holds its files: `share` says what it lets others do.
class HeldFile {
 public:
  // OPEN_EXISTING never creates the file, so a missing one leaves the handle invalid; the tests
  // assert IsOpen() before they rely on the hold.
  HeldFile(const std::filesystem::path& path, DWORD share)
      : handle_(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  // The destructor closes the handle, so a copy would close it a second time.
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() { Release(); }
  [[nodiscard]] bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  [[nodiscard]] HANDLE Handle() const { return handle_; }
  // May be called more than once: the handle is made invalid after closing, so the destructor does
  // nothing after an early release.
  void Release() {
    if (IsOpen()) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

// Without FILE_SHARE_DELETE, Windows refuses to rename another file over the held one, while
// reading and writing it still work.
constexpr DWORD kReadWriteSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

TEST(FilesOnWindows, RecordsAreSharedWithAProgramThatHoldsThemOpen) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/USERS.DAT", "AAAABBBB");
  HeldFile bbs(dir.Path() / "DATA" / "USERS.DAT", kReadWriteSharing);
  ASSERT_TRUE(bbs.IsOpen());

  RecordFile file = RecordFile::Open("data\\users.dat", 4);
  EXPECT_EQ(file.RecordCount(), 2u);
  // Records count from 0 and are 4 bytes long here, so record 1 is bytes 4 to 7, the "BBBB".
  file.Seek(1);
  file.Write(Bytes("xxxx"));
  file.Flush();
  // The other program sees the record and its own write shows here.
  char seen[8] = {};
  DWORD got = 0;
  ASSERT_TRUE(::ReadFile(bbs.Handle(), seen, sizeof seen, &got, nullptr));
  EXPECT_EQ(std::string(seen, got), "AAAAxxxx");
  DWORD written = 0;
  // The read above left this handle's own position at byte 8, so the four bytes go behind the old
  // end and become record 2.
  ASSERT_TRUE(::WriteFile(bbs.Handle(), "CCCC", 4, &written, nullptr));
  // A record added since the opening is found by reading on.
  std::vector<std::uint8_t> record(4);
  file.Seek(2);
  file.Read(record);
  EXPECT_EQ(Text(record), "CCCC");
  EXPECT_EQ(file.RecordCount(), 3u);
  EXPECT_EQ(ReadWholeFile("DATA\\USERS.DAT"), "AAAAxxxxCCCC");
}

TEST(FilesOnWindows, ErrorsFollowDos) {
  TempDirectory dir(true);
  std::filesystem::create_directories(dir.Path() / "DATA" / "USERS.DAT");
  dir.WriteFile("DATA/KORVANTA.DAT", "k");
  RecordFile file = RecordFile::Open("DATA\\KORVANTA.DAT", 4);
  std::vector<std::uint8_t> record(4);
  // The file has 1 byte and a record needs 4. The system reports no error for such a short read;
  // the missing 3 bytes have to be noticed above it.
  EXPECT_EQ(ErrorOf([&] { file.Read(record); }).Code, dos_error::kReadPastEnd);
  std::vector<std::uint8_t> shortBuffer(3);
  EXPECT_EQ(ErrorOf([&] { file.Write(shortBuffer); }).Code, dos_error::kDiskWrite);
  file.Close();
  EXPECT_EQ(ErrorOf([&] { file.Read(record); }).Code, dos_error::kFileNotOpen);
  // CreateFileW itself answers access denied for a folder opened as a file, and DosError keeps
  // that meaning.
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("DATA"); }).Code, dos_error::kAccessDenied);
  EXPECT_EQ(ErrorOf([] { AtomicOutputFile::Create("DATA\\USERS.DAT"); }).Code,
            dos_error::kAccessDenied);
}

TEST(FilesOnWindows, AnUnmappedDriveIsThisHostsOwnAndTheMessageSaysSo) {
  ScopedEnvironment unmapped("VOSKET_DRIVE_Q", std::nullopt);
  const RunError error = ErrorOf([] { ReadWholeFile(R"(Q:\NO\SUCH\FILE.DAT)"); });
  EXPECT_EQ(error.Code, dos_error::kPathNotFound);
  EXPECT_EQ(error.Place,
            "opening Q:\\NO\\SUCH\\FILE.DAT (on this host's drive Q:; set VOSKET_DRIVE_Q to the "
            "folder DOS calls Q:)");
}

TEST(FilesOnWindows, CaseVariantNamesAreTheSameFile) {
  TempDirectory dir(true);
  dir.WriteFile("Text/Users.Lst", "old");
  EXPECT_EQ(ReadWholeFile("TEXT\\USERS.LST"), "old");
  ReplaceFile("text\\users.lst", "new");
  EXPECT_EQ(dir.ListNames(), "Text");
  // The length is compared so that the case of the name does not matter; a second entry would make
  // the list longer than 9 characters.
  EXPECT_EQ(dir.ListNames("Text").size(), std::string("USERS.LST").size());
  EXPECT_EQ(ReadWholeFile("TEXT\\Users.Lst"), "new");
  EXPECT_TRUE(FileExists("TEXT\\USERS.LST"));
  EXPECT_TRUE(FileExists("text\\*.LST"));
  MakeDirectory("TEXT\\CD\\Photos");
  // The folder is there already under another case, and the path ends in a separator; neither may
  // raise an error.
  MakeDirectory(R"(text\cd\PHOTOS\)");
  // The replaced file still shows the case it was first made with, not that of the replacing call.
  EXPECT_EQ(dir.ListNames("Text"), "CD Users.Lst");
}

TEST(FilesOnWindows, SpacesAndNonAsciiLettersInNames) {
  TempDirectory dir(true);
  // CP437 0x9A is U, 0x82 e, 0x8E A, each with its accent.
  MakeDirectory(
      "My Files\\M\x9A"
      "LLER");
  ReplaceFile(
      "My Files\\M\x9A"
      "LLER\\Caf\x82 \x8E.ASC",
      "bulletin");
  // Spelled in Unicode, apart from the code under test: 0x9A must arrive as U+00DC (UTF-8 C3 9C).
  // Reading back through the DOS name alone would not notice a wrong conversion done the same way
  // twice.
  const std::filesystem::path made =
      dir.Path() / "My Files" / Utf8Path("M\xC3\x9CLLER") / Utf8Path("Caf\xC3\xA9 \xC3\x84.ASC");
  EXPECT_EQ(ReadHostFile(made), "bulletin");
  EXPECT_EQ(ReadWholeFile("my files\\m\x9Aller\\CAF\x82 \x8E.asc"), "bulletin");
  EXPECT_TRUE(
      FileExists("MY FILES\\M\x9A"
                 "LLER\\*.ASC"));

  RecordFile records = RecordFile::Create("My Files\\\x8E\x99.DAT", 2);
  records.Write(Bytes("ok"));
  records.Close();
  EXPECT_EQ(ReadHostFile(dir.Path() / "My Files" / Utf8Path("\xC3\x84\xC3\x96.DAT")), "ok");
}

TEST(FilesOnWindows, PathsLongerThanTheOldLimitWork) {
  TempDirectory dir(true);
  std::string folder = "BBS";
  for (int i = 0; i < 12; ++i) folder += "\\A Rather Long Folder Name " + std::to_string(i);
  // The folders alone pass the limit of 260: 3 characters for BBS, ten names of 28 with their
  // separator and two of 29 make 341.
  ASSERT_GT((dir.Path().string() + folder).size(), std::size_t{MAX_PATH});
  MakeDirectory(folder);
  ReplaceFile(folder + "\\BULLET1.ASC", "deep");
  EXPECT_EQ(ReadWholeFile(folder + "\\bullet1.asc"), "deep");
  RenameFile(folder + "\\BULLET1.ASC", folder + "\\BULLET2.ASC");
  EXPECT_TRUE(FileExists(folder + "\\BULLET2.ASC"));
  EXPECT_TRUE(FileExists(folder + "\\*.ASC"));
  DeleteFile(folder + "\\BULLET2.ASC");
  EXPECT_FALSE(FileExists(folder + "\\BULLET2.ASC"));
}

TEST(FilesOnWindows, MappedDriveLetters) {
  TempDirectory dir(true);
  dir.WriteFile("retro/bbs/DATA/USERS.DAT", "AAAA");
  // The setting ends in a backslash, which must not upset the joined path.
  ScopedEnvironment drive("VOSKET_DRIVE_C", (dir.Path() / "retro" / "bbs").string() + "\\");
  EXPECT_EQ(ReadWholeFile("C:\\DATA\\USERS.DAT"), "AAAA");
  ReplaceFile("c:\\data\\new.asc", "n");
  EXPECT_EQ(dir.ReadFile("retro/bbs/DATA/new.asc"), "n");
  const RunError missing = ErrorOf([] { ReadWholeFile("C:\\DATA\\HISTORY.DAT"); });
  // The folder DATA exists under the mapped drive, so the file is what is missing, not the path.
  EXPECT_EQ(missing.Code, dos_error::kFileNotFound);
  EXPECT_EQ(missing.Place, "opening C:\\DATA\\HISTORY.DAT");
}

TEST(FilesOnWindows, AFileHeldOpenIsReplacedOnceItsProgramLetsGo) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/FILES.LST", "old list");
  HeldFile bbs(dir.Path() / "TEXT" / "FILES.LST", kReadWriteSharing);
  ASSERT_TRUE(bbs.IsOpen());
  // The rename is tried 20 times with 50 ms between, at least 950 ms in all, so a release after
  // 200 ms falls well inside the wait.
  std::thread release([&bbs] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    bbs.Release();
  });
  ReplaceFile("TEXT\\FILES.LST", "new list");
  // The thread uses `bbs` by reference, so it must end before that object goes.
  release.join();
  EXPECT_EQ(dir.ReadFile("TEXT/FILES.LST"), "new list");
  EXPECT_EQ(dir.ListNames("TEXT"), "FILES.LST");
}

TEST(FilesOnWindows, AFileHeldOpenTooLongIsAccessDeniedAndKeepsItsBytes) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/FILES.LST", "old list");
  HeldFile bbs(dir.Path() / "TEXT" / "FILES.LST", kReadWriteSharing);
  ASSERT_TRUE(bbs.IsOpen());
  // The hold outlasts all the attempts, so this call takes about a second before it fails.
  const RunError error = ErrorOf([] { ReplaceFile("TEXT\\FILES.LST", "new list"); });
  EXPECT_EQ(error.Code, dos_error::kAccessDenied);
  EXPECT_EQ(error.Place, "writing TEXT\\FILES.LST");
  bbs.Release();
  EXPECT_EQ(dir.ReadFile("TEXT/FILES.LST"), "old list");
  // The new bytes were in a temporary file, which must be gone after the failure too.
  EXPECT_EQ(dir.ListNames("TEXT"), "FILES.LST");
}

TEST(FilesOnWindows, LeftoversOfDeadRunsGoAndThoseOfLiveRunsStay) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/BULLET1.ASC.vsk-AbC123", "a dead run's");
  dir.WriteFile("TEXT/BULLET2.ASC.vsk-XyZ789", "a live run's");
  dir.WriteFile("TEXT/NOTES.vsk-12", "no temporary name");
  // Sharing only reading makes an attempt to open the file alone fail, as it would for a file
  // OpenTemporary has open; that marks it as no leftover.
  HeldFile live(dir.Path() / "TEXT" / "BULLET2.ASC.vsk-XyZ789", FILE_SHARE_READ);
  ASSERT_TRUE(live.IsOpen());
  ReplaceFile("TEXT\\BULLET1.ASC", "bulletin");
  EXPECT_EQ(dir.ListNames("TEXT"), "BULLET1.ASC BULLET2.ASC.vsk-XyZ789 NOTES.vsk-12");
  EXPECT_EQ(dir.ReadFile("TEXT/BULLET1.ASC"), "bulletin");
}

// The read-only attribute keeps a file from every writer, as under DOS.
TEST(FilesWindows, ReadOnlyFileIsAccessDeniedAndKept) {
  const struct {
    std::string_view File;
    // A plain function pointer is enough, since the lambdas capture nothing.
    void (*Write)();
  } cases[] = {
      {"DATA/UTILS.DIR", [] { AtomicOutputFile::Create("DATA\\UTILS.DIR").Commit(); }},
      {"TEXT/BULLET1.ASC", [] { ReplaceFile("TEXT\\BULLET1.ASC", "new"); }},
      {"FD/LASTCALL.FD", [] { RecordFile::Open("FD\\LASTCALL.FD", 1).Write({}); }},
  };
  for (const auto& c : cases) {
    const TempDirectory dir(true);
    dir.WriteFile(std::string(c.File), "old");
    const std::wstring path = windows::ApiPath((dir.Path() / c.File).string());
    // Set only after the old bytes are written, since the attribute would stop that write as well.
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const RunError error = ErrorOf(c.Write);
    EXPECT_EQ(error.Code, dos_error::kAccessDenied) << c.File;
    // A plain access error from Windows would have the same code; the note shows that the
    // attribute was recognised as the reason.
    EXPECT_NE(error.Place.find("(the file is read-only)"), std::string::npos) << error.Place;
    EXPECT_EQ(dir.ReadFile(std::string(c.File)), "old");
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
}  // namespace vosket
