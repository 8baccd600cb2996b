/*
 * Exercises the file layer against real files in temporary directories: record files read and
 * written by position, output files that take their name only on commit, and whole-file and
 * directory operations. A typical test lays out host files through a TempDirectory, calls the
 * layer with DOS names relative to it, and then compares contents, directory listings and the
 * code, place and host path of the RunError that ErrorOf returns. Helper classes stand in for
 * outside events: a fault seam that logs created names, a forked child that holds a half-written
 * file, and a switch to another user. Several tests change state of the whole process, such as the
 * umask, the file size limit, the effective user or the installed seam, and put it back before
 * they end.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/fault_seam.h"
#include "platform/files/files.h"
#include "platform/files/proc_files.h"
#include "platform/process/run_error.h"
#include "platform/process/run_signals.h"
#include "support/fault_plan.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ErrorOf;
using testing::ScopedEnvironment;
using testing::TempDirectory;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Masking with 07777 keeps the set-ID and sticky bits along with the rwx bits, so a stray special
// bit fails a comparison too. If stat fails, the expectation is recorded and the zeroed struct
// yields 0.
mode_t Permissions(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(RecordFile, CountsWholeRecordsAndReadsThemInOrder) {
  TempDirectory dir(true);
  // 14 bytes in records of 4 make 3 whole records. The trailing "DD" is neither counted nor read,
  // so the loop below ends at position 3.
  dir.WriteFile("DATA/USERS.DAT", "AAAABBBBCCCCDD");
  RecordFile file = RecordFile::Open("data\\users.dat", 4);
  EXPECT_EQ(file.RecordCount(), 3u);
  EXPECT_EQ(file.DosPath(), "data\\users.dat");
  std::vector<std::uint8_t> record(4);
  std::string seen;
  while (!file.Eof()) {
    file.Read(record);
    seen += Text(record) + ",";
  }
  EXPECT_EQ(seen, "AAAA,BBBB,CCCC,");
  EXPECT_EQ(file.Position(), 3u);
}

TEST(RecordFile, ShortOrMissingRecordIsReadPastEnd) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/USERS.DAT", "AAAABBBBCC");
  RecordFile file = RecordFile::Open("DATA\\USERS.DAT", 4);
  std::vector<std::uint8_t> record(4);
  // The file has 10 bytes. Record 2 starts at byte 8 and finds only "CC", record 3 would start at
  // byte 12, and record 1000 lies far beyond the end. Seek accepts all three positions; the error
  // comes from Read.
  for (const std::size_t position : {std::size_t{2}, std::size_t{3}, std::size_t{1000}}) {
    file.Seek(position);
    const RunError error = ErrorOf([&] { file.Read(record); });
    EXPECT_EQ(error.Code, dos_error::kReadPastEnd) << position;
    EXPECT_EQ(error.Place, "reading DATA\\USERS.DAT");
    // The file was opened by a relative name, yet the error carries the absolute host path, which
    // AbsoluteHostPath builds from the current directory.
    EXPECT_EQ(error.HostPath, (dir.Path() / "DATA/USERS.DAT").string());
  }
}

TEST(RecordFile, WritesInPlaceAndReadsBack) {
  TempDirectory dir(true);
  dir.WriteFile("LASTCALL.FD", "AAAABBBBCCCC");
  {
    RecordFile file = RecordFile::Open("LASTCALL.FD", 4);
    file.Seek(1);
    file.Write(Bytes("xxxx"));
    EXPECT_EQ(file.Position(), 2u);
    // Position 3 equals the record count, so this write appends: the file grows from 12 to 16
    // bytes. The write at 1 overwrites bytes 4 to 7 and leaves its neighbours alone.
    file.Seek(3);
    file.Write(Bytes("DDDD"));
    file.Flush();
    EXPECT_EQ(file.RecordCount(), 4u);
    std::vector<std::uint8_t> record(4);
    file.Seek(1);
    file.Read(record);
    EXPECT_EQ(Text(record), "xxxx");
  }
  EXPECT_EQ(dir.ReadFile("LASTCALL.FD"), "AAAAxxxxCCCCDDDD");
}

// Records of 1,018 bytes do not divide a block evenly: some straddle the
// end of one block and the start of the next.
TEST(RecordFile, ReadsManyRecordsAcrossBlocksInOrder) {
  constexpr std::size_t kSize = 1018;
  constexpr std::size_t kRecords = 300;
  TempDirectory dir(true);
  const std::string bytes = testing::NumberedRecords(kSize, kRecords);
  // 300 records of 1,018 bytes are 305,400 bytes. The four bytes of "tail" form a partial record,
  // which must not raise the count or delay Eof.
  dir.WriteFile("USERS.DAT", bytes + "tail");
  RecordFile file = RecordFile::Open("USERS.DAT", kSize);
  EXPECT_EQ(file.RecordCount(), kRecords);
  std::vector<std::uint8_t> record(kSize);
  // Declared outside the loop so that the number of records read can be checked afterwards;
  // without that, a loop that ended early would pass.
  std::size_t n = 0;
  for (; !file.Eof(); ++n) {
    file.Read(record);
    // An ASSERT, so that the first wrong record ends the test instead of reporting every later one
    // as well.
    ASSERT_EQ(Text(record), bytes.substr(n * kSize, kSize)) << n;
  }
  EXPECT_EQ(n, kRecords);
  // Back to an earlier block and forward again.
  for (const std::size_t at : {std::size_t{5}, std::size_t{280}, std::size_t{64}}) {
    // Record 5 lies far behind the current position, 280 far ahead, and 64 behind again, so data
    // kept from an earlier read must not be returned for the wrong record.
    file.Seek(at);
    file.Read(record);
    EXPECT_EQ(Text(record), bytes.substr(at * kSize, kSize)) << at;
  }
}

// The BBS may change or add records while the program has the file open: a
// record appended since the opening is read at its number, and a record
// written through this file is read back as written.
TEST(RecordFile, ReadsRecordsAddedAfterTheOpeningAndItsOwnWrites) {
  TempDirectory dir(true);
  dir.WriteFile("USERS.DAT", "AAAABBBBCCCC");
  RecordFile file = RecordFile::Open("USERS.DAT", 4);
  std::vector<std::uint8_t> record(4);
  file.Read(record);
  EXPECT_EQ(Text(record), "AAAA");
  file.Seek(2);
  file.Write(Bytes("cccc"));
  // The write moved the position on to 3, so the test must seek back to read its own record.
  file.Seek(2);
  file.Read(record);
  EXPECT_EQ(Text(record), "cccc");
  // Rewritten from outside while `file` stays open. The file now has 16 bytes, so record 3 exists
  // at byte 12 although the count was 3 at the opening.
  dir.WriteFile("USERS.DAT", "AAAABBBBccccDDDD");
  file.Seek(3);
  file.Read(record);
  EXPECT_EQ(Text(record), "DDDD");
  EXPECT_EQ(file.RecordCount(), 4u);
  // Eof goes by the present size: after reading record 3 the position is 4, equal to the new
  // count.
  EXPECT_TRUE(file.Eof());
}

TEST(RecordFile, RefusesABufferThatIsNotOneRecord) {
  TempDirectory dir(true);
  dir.WriteFile("USERS.DAT", "AAAABBBB");
  RecordFile file = RecordFile::Open("USERS.DAT", 4);
  // A size of 8 is refused even though it would hold two whole records, and 0 is an error too, not
  // a read or write of nothing.
  for (const std::size_t size : {std::size_t{3}, std::size_t{5}, std::size_t{8}, std::size_t{0}}) {
    std::vector<std::uint8_t> buffer(size, '-');
    const RunError read = ErrorOf([&] { file.Read(buffer); });
    EXPECT_EQ(read.Code, dos_error::kReadPastEnd) << size;
    EXPECT_EQ(read.Place, "reading USERS.DAT (a buffer of " + std::to_string(size) +
                              " bytes for records of 4)");
    // The '-' filling shows that a refused read leaves the buffer untouched. The position check
    // below shows that neither refusal moves the file on.
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(size, '-'));
    const RunError written = ErrorOf([&] { file.Write(buffer); });
    EXPECT_EQ(written.Code, dos_error::kDiskWrite) << size;
    EXPECT_EQ(written.Place, "writing USERS.DAT (a buffer of " + std::to_string(size) +
                                 " bytes for records of 4)");
    EXPECT_EQ(file.Position(), 0u);
  }
  EXPECT_EQ(dir.ReadFile("USERS.DAT"), "AAAABBBB");
}

TEST(RecordFile, ClosedFileIsNotOpen) {
  TempDirectory dir(true);
  dir.WriteFile("HISTORY.DAT", "AAAA");
  RecordFile file = RecordFile::Open("HISTORY.DAT", 4);
  file.Close();
  // Closing twice is allowed and must not fail.
  file.Close();
  std::vector<std::uint8_t> record(4);
  EXPECT_EQ(ErrorOf([&] { file.Read(record); }).Code, dos_error::kFileNotOpen);
  EXPECT_EQ(ErrorOf([&] { file.Write(record); }).Code, dos_error::kFileNotOpen);
  EXPECT_EQ(ErrorOf([&] { (void)file.RecordCount(); }).Code, dos_error::kFileNotOpen);

  RecordFile moved = RecordFile::Open("HISTORY.DAT", 4);
  // The open file passes to `target`, which goes on working, while the source behaves just like a
  // file that was closed.
  RecordFile target = std::move(moved);
  EXPECT_EQ(target.RecordCount(), 1u);
  // NOLINTNEXTLINE(bugprone-use-after-move): a moved-from file is closed.
  EXPECT_EQ(ErrorOf([&] { moved.Read(record); }).Code, dos_error::kFileNotOpen);
}

TEST(RecordFile, CreateReplacesTheFileOfThatNameInAnyCase) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/TEMP.DIR", "old contents");
  {
    RecordFile file = RecordFile::Create("data\\temp.dir", 4);
    // Creation empties the existing file at once: its 12 old bytes would otherwise count as 3
    // records. This differs from AtomicOutputFile, which leaves the old contents in place until
    // Commit.
    EXPECT_EQ(file.RecordCount(), 0u);
    file.Write(Bytes("NEW!"));
  }
  EXPECT_EQ(dir.ListNames("DATA"), "TEMP.DIR");
  EXPECT_EQ(dir.ReadFile("DATA/TEMP.DIR"), "NEW!");
  EXPECT_EQ(ErrorOf([] { RecordFile::Create("NODIR\\TEMP.DIR", 4); }).Code,
            dos_error::kPathNotFound);
}

TEST(AtomicOutputFile, CommitReplacesTheFileOfThatNameInAnyCase) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/USERS.LST", "old");
  {
    AtomicOutputFile file = AtomicOutputFile::Create("text\\users.lst");
    file.Write("new ");
    file.Write("list");
    // Before Commit a reader still gets the old contents, although both writes have been made.
    EXPECT_EQ(dir.ReadFile("TEXT/USERS.LST"), "old");
    file.Commit();
  }
  EXPECT_EQ(dir.ListNames("TEXT"), "USERS.LST");
  EXPECT_EQ(dir.ReadFile("TEXT/USERS.LST"), "new list");

  // Empty contents still produce a file, of length zero, and do not count as nothing to write.
  ReplaceFile("TEXT\\BIRTHDAY.ASC", "");
  EXPECT_EQ(dir.ListNames("TEXT"), "BIRTHDAY.ASC USERS.LST");
  EXPECT_EQ(dir.ReadFile("TEXT/BIRTHDAY.ASC"), "");
}

TEST(AtomicOutputFile, UncommittedFileLeavesTheOldOneAndNoTemporaryFile) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/USERS.LST", "old");
  {
    AtomicOutputFile file = AtomicOutputFile::Create("TEXT\\USERS.LST");
    file.Write("half");
    // The move hands over the unfinished file. Both objects are destroyed at the end of the block,
    // and neither may commit it or leave a temporary file behind.
    AtomicOutputFile moved = std::move(file);
    moved.Write(" written");
  }
  EXPECT_EQ(dir.ListNames("TEXT"), "USERS.LST");
  EXPECT_EQ(dir.ReadFile("TEXT/USERS.LST"), "old");
  { AtomicOutputFile file = AtomicOutputFile::Create("TEXT\\NEW.LST"); }
  EXPECT_EQ(dir.ListNames("TEXT"), "USERS.LST");
}

TEST(AtomicOutputFile, HasNoNameUntilItIsCommitted) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/BULLET1.ASC", "old");
  AtomicOutputFile file = AtomicOutputFile::Create("TEXT\\BULLET1.ASC");
  file.Write("new");
  // This needs a system where unnamed files can be given a name later and a file system that
  // accepts O_TMPFILE. Elsewhere CreateTemporary makes a named temporary file, and this listing
  // would show it.
  EXPECT_EQ(dir.ListNames("TEXT"), "BULLET1.ASC");
  EXPECT_EQ(dir.ReadFile("TEXT/BULLET1.ASC"), "old");
  file.Commit();
  EXPECT_EQ(dir.ListNames("TEXT"), "BULLET1.ASC");
  EXPECT_EQ(dir.ReadFile("TEXT/BULLET1.ASC"), "new");
}

/// Records the names the files take (the creations the fault seam is asked
/// about, by name), and can stand for another program that makes a file as
/// the run is about to put its own in place.
class NamesTaken final : public FaultSeam {
 public:
  // `madeMeanwhile` is the host path of the file to make at the first rename; left empty, nothing
  // is made. The seam is installed for the whole process, so two of these objects must not live at
  // once.
  explicit NamesTaken(std::filesystem::path madeMeanwhile = {})
      : madeMeanwhile_(std::move(madeMeanwhile)) {
    InstallFaultSeam(this);
  }
  // Not copyable, because the installed seam is the address of this very object, and the
  // destructor of a copy would uninstall it early.
  NamesTaken(const NamesTaken&) = delete;
  NamesTaken& operator=(const NamesTaken&) = delete;
  ~NamesTaken() override { InstallFaultSeam(nullptr); }

  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override {
    const std::string name = std::filesystem::path(hostPath).filename().string();
    if (operation == FileOperation::Create) {
      // Six random characters end a temporary name.
      const bool temporary = name.find(".vsk-") != std::string::npos;
      // The random ending is replaced by a fixed one so that tests can compare whole strings:
      // "BULLET1.ASC.vsk-G6J8au" is logged as "BULLET1.ASC.vsk-XXXXXX". Names are joined by single
      // spaces in the order of creation.
      names_ += (names_.empty() ? "" : " ") +
                (temporary ? name.substr(0, name.size() - 6) + "XXXXXX" : name);
    }
    if (operation == FileOperation::Rename && !madeMeanwhile_.empty()) {
      // The unnamed stream is destroyed at the end of this statement, so the other program's file
      // is complete and closed before the run's own operation continues. Clearing the path makes
      // this happen once only.
      std::ofstream(madeMeanwhile_) << "another program's";
      madeMeanwhile_.clear();
    }
    // No error number is returned, so the operation goes ahead for real; this seam watches and
    // does not make anything fail.
    return std::nullopt;
  }
  [[nodiscard]] const std::string& Names() const { return names_; }

 private:
  std::filesystem::path madeMeanwhile_;
  std::string names_;
};

// A new file is linked straight to its name, so that a kill at any moment
// leaves either nothing or the whole file; one that replaces a file stands
// under a temporary name for the moment before the rename only.
TEST(AtomicOutputFile, ANewFileTakesItsNameAtOnceAReplacingOneThroughATemporaryName) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/BULLET1.ASC", "old");
  {
    const NamesTaken names;
    ReplaceFile("TEXT\\BULLET2.ASC", "new file");
    ReplaceFile("TEXT\\BULLET1.ASC", "replacing");
    // BULLET2.ASC is new and takes one name. BULLET1.ASC is tried directly first, is found taken,
    // and then goes through a temporary name, hence its two entries.
    EXPECT_EQ(names.Names(), "BULLET2.ASC BULLET1.ASC BULLET1.ASC.vsk-XXXXXX");
  }
  EXPECT_EQ(dir.ListNames("TEXT"), "BULLET1.ASC BULLET2.ASC");
  EXPECT_EQ(dir.ReadFile("TEXT/BULLET2.ASC"), "new file");
  EXPECT_EQ(dir.ReadFile("TEXT/BULLET1.ASC"), "replacing");

  // A file that another program makes meanwhile is replaced, as it would be
  // had it been there from the start.
  {
    const NamesTaken names(dir.Path() / "TEXT/BULLET3.ASC");
    ReplaceFile("TEXT\\BULLET3.ASC", "ours");
    // The target was free when writing began, but the other program's file now holds the name. The
    // direct attempt therefore fails and the temporary name follows, as for a file that was there
    // from the start.
    EXPECT_EQ(names.Names(), "BULLET3.ASC BULLET3.ASC.vsk-XXXXXX");
  }
  EXPECT_EQ(dir.ListNames("TEXT"), "BULLET1.ASC BULLET2.ASC BULLET3.ASC");
  EXPECT_EQ(dir.ReadFile("TEXT/BULLET3.ASC"), "ours");
}

/// A child process that starts writing `dosPath` through a named temporary
/// file and stays alive, writing, until it is ended.
class WritingChild {
 public:
  // Parent and child meet over a pipe: the constructor returns in the parent after the child has
  // reported that its file exists. The child never returns from here, so it cannot run on into the
  // rest of the test.
  explicit WritingChild(std::string_view dosPath) {
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      // Set up after the fork, so it affects the child's files and not the parent's. The signal
      // handlers are likewise installed before the file is created, so they are ready when the
      // parent first sends a signal.
      const testing::NthOperationFails namedFiles(0, 0, false);
      InstallRunSignals();
      AtomicOutputFile file = AtomicOutputFile::Create(dosPath);
      file.Write("half");
      [[maybe_unused]] const ssize_t said = ::write(ready[1], "r", 1);
      while (true) ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    // Blocks until the child writes its byte. Because the parent has closed its own writing end, a
    // child that dies early ends this read with end of file instead of leaving it waiting forever.
    [[maybe_unused]] const ssize_t heard = ::read(ready[0], &answer, 1);
    ::close(ready[0]);
  }
  WritingChild(const WritingChild&) = delete;
  WritingChild& operator=(const WritingChild&) = delete;
  ~WritingChild() {
    // For a test that ended without calling End. SIGKILL cannot be caught, so the child surely
    // ends, but it gets no chance to remove its temporary file.
    if (pid_ > 0) End(SIGKILL);
  }

  /// Sends `signalNumber` and returns the wait status.
  int End(int signalNumber) {
    ::kill(pid_, signalNumber);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once waited for, the process number may be given to another process, so it is forgotten here
    // and the destructor sends nothing more.
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
};

TEST(AtomicOutputFile, EndingSignalRemovesTheNamedTemporaryInProgress) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    TempDirectory dir(true);
    dir.WriteFile("TEXT/BULLET1.ASC", "old");
    WritingChild child("TEXT\\BULLET1.ASC");
    // The six random characters are unknown, so the length of the listing is compared instead of
    // its text: one old file and one temporary name are expected.
    EXPECT_EQ(dir.ListNames("TEXT").size(),
              std::string("BULLET1.ASC BULLET1.ASC.vsk-XXXXXX").size());
    const int status = child.End(signalNumber);
    // The child must die of the signal itself, not exit normally after cleaning up, so that
    // whoever started it can see why it ended.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
    EXPECT_EQ(dir.ListNames("TEXT"), "BULLET1.ASC") << signalNumber;
    EXPECT_EQ(dir.ReadFile("TEXT/BULLET1.ASC"), "old");
  }
}

TEST(AtomicOutputFile, RemovesTheTemporariesOfDeadRunsButNotOfLiveOnes) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/BULLET1.ASC", "old");
  // Its temporary file stays locked while the child lives. That lock, not the name, is what tells
  // it from the leftovers below, which no process holds.
  WritingChild live("TEXT\\BULLET3.ASC");
  // A run killed while it wrote, in an older version or on another file system.
  dir.WriteFile("TEXT/BULLET1.ASC.vsk-G6J8au", "half");
  dir.WriteFile("TEXT/BULLET2.RIP.vsk-VvCt8Q", "half");
  // Not the program's: a list backup, a name of another form, a directory.
  dir.WriteFile("TEXT/FILES.VSK", "backup");
  // Three characters follow the marker here where a temporary name has six, and the next name has
  // the marker in capitals, so neither is of the program's form. The directory below does have the
  // form but is not a file.
  dir.WriteFile("TEXT/NOTES.vsk-abc", "notes");
  dir.WriteFile("TEXT/NOTES.VSK-ABCDEF", "notes");
  std::filesystem::create_directory(dir.Path() / "TEXT/OLD.vsk-abcdef");
  // Taken once the child's file exists, so it includes that random name and the expected listing
  // can be derived from it.
  const std::string beforeLive = dir.ListNames("TEXT");

  ReplaceFile("TEXT\\BULLET1.ASC", "new");

  std::string expected = beforeLive;
  for (const std::string gone : {"BULLET1.ASC.vsk-G6J8au ", "BULLET2.RIP.vsk-VvCt8Q "}) {
    // The trailing space in each name is erased with it, which keeps the remaining list separated
    // by single spaces.
    expected.erase(expected.find(gone), gone.size());
  }
  EXPECT_EQ(dir.ListNames("TEXT"), expected);
  EXPECT_NE(expected.find("BULLET3.ASC.vsk-"), std::string::npos);
  EXPECT_EQ(dir.ReadFile("TEXT/BULLET1.ASC"), "new");
  live.End(SIGTERM);
  EXPECT_EQ(dir.ListNames("TEXT"),
            "BULLET1.ASC FILES.VSK NOTES.VSK-ABCDEF NOTES.vsk-abc OLD.vsk-abcdef");
}

TEST(AtomicOutputFile, FailedWriteLeavesThePreviousFileAndNoTemporaryFile) {
  TempDirectory dir(true);
  dir.WriteFile("TEXT/TOPMSG.ASC", "previous");
  AtomicOutputFile file = AtomicOutputFile::Create("TEXT\\TOPMSG.ASC");
  file.Write("first part ");

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered, so the process may raise it again afterwards without special
  // rights. The 11 bytes already written and the 1,000 to come far exceed 64.
  small.rlim_cur = 64;
  // SIGXFSZ ends the process by default. With it ignored, the write that passes the limit fails
  // with EFBIG instead, which DosError turns into the disk write error.
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // ErrorOf catches the error, so the limit and the handler are restored before any expectation
  // can print; the limit would also apply to a log file.
  const RunError error = ErrorOf([&] { file.Write(std::string(1000, 'x')); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(error.Code, dos_error::kDiskWrite);
  EXPECT_EQ(error.Place, "writing TEXT\\TOPMSG.ASC");
  EXPECT_EQ(error.HostPath, (dir.Path() / "TEXT/TOPMSG.ASC").string());
  EXPECT_EQ(dir.ListNames("TEXT"), "TOPMSG.ASC");
  EXPECT_EQ(dir.ReadFile("TEXT/TOPMSG.ASC"), "previous");
  // A failed write closes the file for good. A later Commit is refused, so the incomplete text
  // cannot replace the previous file.
  EXPECT_EQ(ErrorOf([&] { file.Commit(); }).Code, dos_error::kFileNotOpen);
}

TEST(AtomicOutputFile, KeepsThePermissionsOfTheFileItReplaces) {
  TempDirectory dir(true);
  dir.WriteFile("FILES.DIR", "old");
  std::filesystem::permissions(dir.Path() / "FILES.DIR", std::filesystem::perms(0640));
  ReplaceFile("FILES.DIR", "new");
  EXPECT_EQ(Permissions(dir.Path() / "FILES.DIR"), 0640u);

  // A file that replaces nothing gets 0666 less the umask: with 022 that is 0644. The umask is set
  // here so that the result does not depend on who runs the tests.
  const mode_t mask = ::umask(022);
  ReplaceFile("NEW.DIR", "new");
  ::umask(mask);
  EXPECT_EQ(Permissions(dir.Path() / "NEW.DIR"), 0644u);
}

/// While it lives the process acts as the user and group "nobody" (65534),
/// as a SysOp's own account does beside the BBS's.
class ActingAsAnotherUser {
 public:
  ActingAsAnotherUser() {
    // The group changes first, because setting it to another group needs the root rights that
    // seteuid gives up.
    active_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    // The group may have changed although the user did not, so a half-made switch is undone at
    // once.
    if (!active_) Restore();
  }
  ActingAsAnotherUser(const ActingAsAnotherUser&) = delete;
  ActingAsAnotherUser& operator=(const ActingAsAnotherUser&) = delete;
  ~ActingAsAnotherUser() { Restore(); }
  [[nodiscard]] bool Active() const { return active_; }

 private:
  // Goes back to user and group 0 rather than to remembered values, so this class suits only a
  // process that started as root. The user comes first, so that the group is set with root's
  // rights.
  static void Restore() {
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
  }
  static constexpr uid_t kNobody = 65534;
  bool active_ = false;
};

TEST(AtomicOutputFile, RefusesToLeaveAFileThatItsReadersCanNoLongerRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  TempDirectory dir(true);
  dir.WriteFile("TEXT/BULLET1.ASC", "old");
  dir.WriteFile("TEXT/BULLET2.ASC", "old");
  // Open to everyone, because the other user must be able to create and rename files in this
  // folder.
  std::filesystem::permissions(dir.Path() / "TEXT", std::filesystem::perms(0777));
  // The BBS's files belong to root; the first only its group may read.
  std::filesystem::permissions(dir.Path() / "TEXT/BULLET1.ASC", std::filesystem::perms(0640));
  std::filesystem::permissions(dir.Path() / "TEXT/BULLET2.ASC", std::filesystem::perms(0644));

  // Declared outside the block so that the checks run as root again: the other user could not read
  // a 0640 file of root's.
  RunError refused;
  {
    const ActingAsAnotherUser other;
    if (!other.Active()) GTEST_SKIP() << "cannot act as another user here";
    // If neither owner nor group can be kept, mode 0640 gives the old readers no way in, since
    // others may not read, and KeepsReaders refuses. With 0644 others may read, so the second file
    // passes whoever owns it.
    refused = ErrorOf([] { ReplaceFile("TEXT\\BULLET1.ASC", "new"); });
    // Everyone may read the second, so it may change hands.
    ReplaceFile("TEXT\\BULLET2.ASC", "new");
  }
  EXPECT_EQ(refused.Code, dos_error::kAccessDenied);
  EXPECT_EQ(refused.Place,
            "creating TEXT\\BULLET1.ASC (it would not keep the owner, group and permissions of "
            "the file it replaces)");
  EXPECT_EQ(dir.ReadFile("TEXT/BULLET1.ASC"), "old");
  EXPECT_EQ(Permissions(dir.Path() / "TEXT/BULLET1.ASC"), 0640u);
  EXPECT_EQ(dir.ReadFile("TEXT/BULLET2.ASC"), "new");
  EXPECT_EQ(Permissions(dir.Path() / "TEXT/BULLET2.ASC"), 0644u);
  // The refusal comes after the temporary file was made, so the listing also shows that it was
  // removed.
  EXPECT_EQ(dir.ListNames("TEXT"), "BULLET1.ASC BULLET2.ASC");
}

TEST(AtomicOutputFile, KeepsTheOwnerAndGroupOfTheFileItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  TempDirectory dir(true);
  dir.WriteFile("FILES.DIR", "old");
  // The numbers need not belong to existing accounts. They differ from each other, so an owner and
  // group passed in the wrong order would be noticed.
  ASSERT_EQ(::chown((dir.Path() / "FILES.DIR").c_str(), 1234, 5678), 0);
  std::filesystem::permissions(dir.Path() / "FILES.DIR", std::filesystem::perms(0660));
  ReplaceFile("FILES.DIR", "new");
  struct stat info {};
  ASSERT_EQ(::stat((dir.Path() / "FILES.DIR").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 1234u);
  EXPECT_EQ(info.st_gid, 5678u);
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_EQ(dir.ReadFile("FILES.DIR"), "new");
}

TEST(AtomicOutputFile, DirectoryOrMissingFolderCannotBeCreated) {
  TempDirectory dir(true);
  std::filesystem::create_directories(dir.Path() / "TEXT");
  // The lower-case name matches the folder TEXT, and a folder is never replaced by a file.
  const RunError directory = ErrorOf([] { AtomicOutputFile::Create("text"); });
  EXPECT_EQ(directory.Code, dos_error::kAccessDenied);
  EXPECT_EQ(directory.Place, "creating text");
  EXPECT_EQ(ErrorOf([] { AtomicOutputFile::Create("NOTEXT\\A.ASC"); }).Code,
            dos_error::kPathNotFound);
  // A bulletin without a base name.
  const RunError noName = ErrorOf([] { AtomicOutputFile::Create("TEXT\\.ASC"); });
  EXPECT_EQ(noName.Code, dos_error::kAccessDenied);
  EXPECT_EQ(noName.Place, "creating TEXT\\.ASC (the file name has nothing before its dot)");
  // None of the three refusals left anything behind in the folder.
  EXPECT_EQ(dir.ListNames("TEXT"), "");
}

TEST(Files, ReadWholeFileWorksOnReadOnlyFiles) {
  TempDirectory dir(true);
  // The length is given because the text contains a zero byte, at which a plain C string would
  // end; all 6 bytes must come back.
  dir.WriteFile("CD/PHOTOS.ANS", std::string("\x1b[2J\0\xff", 6));
  std::filesystem::permissions(dir.Path() / "CD" / "PHOTOS.ANS", std::filesystem::perms(0444));
  EXPECT_EQ(ReadWholeFile("cd\\photos.ans"), std::string("\x1b[2J\0\xff", 6));
  const RunError missing = ErrorOf([] { ReadWholeFile("CD\\MUSIC.ANS"); });
  EXPECT_EQ(missing.Code, dos_error::kFileNotFound);
  EXPECT_EQ(missing.Place, "opening CD\\MUSIC.ANS");
  // On POSIX a folder can be opened for reading, which is why OpenRegularFile checks with fstat
  // and reports access denied itself.
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("CD"); }).Code, dos_error::kAccessDenied);
}

TEST(Files, DeleteAndRename) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/FILES.DIR", "new");
  dir.WriteFile("DATA/FILES.VSK", "older");
  // An existing target is replaced, and it keeps its host spelling, FILES.VSK, though it was named
  // in lower case.
  RenameFile("data\\files.dir", "DATA\\files.vsk");
  EXPECT_EQ(dir.ListNames("DATA"), "FILES.VSK");
  EXPECT_EQ(dir.ReadFile("DATA/FILES.VSK"), "new");

  const RunError missing = ErrorOf([] { RenameFile("DATA\\GONE.DIR", "DATA\\X.DIR"); });
  // The source is missing while its folder exists, so it is the file that is not found. In the
  // next case the source exists and the target's folder does not, which makes it a path error.
  EXPECT_EQ(missing.Code, dos_error::kFileNotFound);
  EXPECT_EQ(missing.Place, "renaming DATA\\GONE.DIR to DATA\\X.DIR");
  EXPECT_EQ(ErrorOf([] { RenameFile("DATA\\FILES.VSK", "NODIR\\X.DIR"); }).Code,
            dos_error::kPathNotFound);

  DeleteFile("data\\FILES.vsk");
  EXPECT_EQ(dir.ListNames("DATA"), "");
  const RunError gone = ErrorOf([] { DeleteFile("DATA\\FILES.VSK"); });
  EXPECT_EQ(gone.Code, dos_error::kFileNotFound);
  EXPECT_EQ(gone.Place, "deleting DATA\\FILES.VSK");
}

TEST(Files, MakeDirectoryReusesExistingFoldersInAnyCase) {
  TempDirectory dir(true);
  dir.WriteFile("Text/OLD.ASC", "o");
  // A trailing backslash is accepted, missing levels are made in one call, and "Text" is reused
  // instead of a second folder "TEXT" being made. Asking again for a folder that exists is no
  // error.
  MakeDirectory(R"(TEXT\CD\Photos\)");
  MakeDirectory("text\\cd");
  EXPECT_EQ(dir.ListNames(), "Text");
  EXPECT_EQ(dir.ListNames("Text"), "CD OLD.ASC");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "Text" / "CD" / "Photos"));
  // A file that holds the wanted name itself means access denied; a file standing where a parent
  // folder should be means path not found.
  EXPECT_EQ(ErrorOf([] { MakeDirectory("TEXT\\OLD.ASC"); }).Code, dos_error::kAccessDenied);
  EXPECT_EQ(ErrorOf([] { MakeDirectory("TEXT\\OLD.ASC\\SUB"); }).Code, dos_error::kPathNotFound);
}

TEST(Files, HostPathsAreUsedAsTyped) {
  TempDirectory dir(true);
  // No DOS lookup: the case stays, and a leading "/" is the host's root
  // whatever drive is mapped.
  const ScopedEnvironment drive("VOSKET_DRIVE_C", dir.Path().string());
  dir.WriteFile("Text/BULLET1.ASC", "0123456789");
  const std::string web = (dir.Path() / "web" / "Bbs").string();
  // Makes both "web" and "Bbs" and ignores the trailing slash. The repeated call without it finds
  // the folder there and succeeds.
  MakeHostDirectory(web + "/");
  MakeHostDirectory(web);
  ReplaceHostFile(web + "/index.html", "page");
  EXPECT_EQ(dir.ReadFile("web/Bbs/index.html"), "page");
  // The second argument is an upper limit: 4 cuts the 10 bytes short, while 100 is no error and
  // returns what there is.
  EXPECT_EQ(ReadWholeHostFile("Text/BULLET1.ASC", 4), "0123");
  EXPECT_EQ(ReadWholeHostFile("Text/BULLET1.ASC", 100), "0123456789");
  const RunError wrongCase = ErrorOf([] { ReadWholeHostFile("text/bullet1.asc", 100); });
  // It is the folder "text" that does not exist under that spelling, hence a path error and not a
  // missing file. This holds on a file system that tells case apart.
  EXPECT_EQ(wrongCase.Code, dos_error::kPathNotFound);
  EXPECT_EQ(wrongCase.Place, "opening text/bullet1.asc");
  EXPECT_EQ(ErrorOf([&] { MakeHostDirectory(web + "/index.html"); }).Code,
            dos_error::kAccessDenied);
  EXPECT_EQ(ErrorOf([&] { ReplaceHostFile(web, "x"); }).Code, dos_error::kAccessDenied);
}

TEST(Files, ReadWholeRecordFileRefusesAPartialRecord) {
  TempDirectory dir(true);
  dir.WriteFile("DATA/FILES.DIR", std::string(20, 'r'));
  EXPECT_EQ(ReadWholeRecordFile("DATA\\FILES.DIR", 10), std::string(20, 'r'));
  // 20 bytes hold three records of 6 and 2 bytes over, so the whole read is refused rather than
  // the remainder dropped, as RecordFile would do.
  const RunError error = ErrorOf([] { ReadWholeRecordFile("DATA\\FILES.DIR", 6); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading DATA\\FILES.DIR");
  EXPECT_EQ(error.HostPath, (dir.Path() / "DATA/FILES.DIR").string());
}

TEST(Files, ReadFileStartTakesExactlyTheBytesAskedFor) {
  TempDirectory dir(true);
  dir.WriteFile("MODS/TECHNO.MOD", std::string("title\0\0", 7) + "the module");
  std::filesystem::permissions(dir.Path() / "MODS/TECHNO.MOD", std::filesystem::perms::owner_read);
  // The blanks that pad the base name before the dot are ignored, so this finds TECHNO.MOD.
  EXPECT_EQ(ReadFileStart("mods\\TECHNO  .MOD", 7), std::string("title\0\0", 7));
  // The file has 7 + 10 = 17 bytes, so 18 asks for one too many. Unlike ReadWholeHostFile, a short
  // file is an error here.
  const RunError shortFile = ErrorOf([] { ReadFileStart("MODS\\TECHNO.MOD", 18); });
  EXPECT_EQ(shortFile.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(shortFile.Place, "reading MODS\\TECHNO.MOD");
  EXPECT_EQ(ErrorOf([] { ReadFileStart("MODS\\GONE.MOD", 1); }).Code, dos_error::kFileNotFound);
}

}  // namespace
}  // namespace vosket
