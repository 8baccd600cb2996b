/*
 * Checks how an area's conference is read and how listed files are marked online or offline. The
 * fixture builds an area file, lists and download files in a temporary current directory; a run
 * then goes through MarkFilesOnline with a MemoryConsole, and the tests compare its transcript,
 * its errors and the bytes left on disk. Several tests repeat the run with 1 and 4 threads and
 * expect the same result from both, writing the lists afresh before each run because the one
 * before has marked them. The thread count is shared by the whole process, so tests that set it
 * put it back to 0.
 */
#include "filebase/files_online.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "bbsdata/record_list.h"
#include "platform/files/fault_seam.h"
#include "platform/process/parallel_work.h"
#include "platform/process/run_error.h"
#include "support/bbs_meanwhile.h"
#include "support/fault_plan.h"
#include "support/file_base_records.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::AppendTo;
using testing::BbsWritesMeanwhile;
using testing::EntryFields;
using testing::MakeArea;
using testing::MakeEntry;
using testing::RecordFileBytes;
using testing::WriteInPlace;

// The numbers in braces are colours as the transcript shows them. The warning sets its colour
// once, so only the first line carries {4}; a pause, when there is one, comes straight after this
// text.
constexpr std::string_view kWarning =
    "{CLS}{4}Please Make a Backup of ALL  *.DIR records before Running!\n\n"
    "Do not interrupt processing, this may cause data loss if\n"
    "it happens while writing to a .DAT file!\n";

// These two lines are the last a completed run prints, which lets tests check them with ends_with.
// A run stopped by an error never reaches them.
std::string Totals(int online, int offline) {
  return "{11}The Number of Files places online is > " + std::to_string(online) +
         "\n{12}The Number of Files taken offline is > " + std::to_string(offline) + "\n";
}

// Expected for each area the run comes to, also one of another conference or without a list, since
// the name is printed before the run looks at whether the area was scanned.
std::string Scanning(std::string_view name) {
  return "{9}Scanning > {10}" + std::string(name) + "\n";
}

// Each later "C" replaces what an earlier one gave. In "CcX" the first "C" takes the "c" after it,
// then that "c" is itself a marker and takes "X", so "X" is the answer.
TEST(AreaConference, LastCBeforeACharacterNamesTheConference) {
  const struct {
    const char* acs;
    const char* conference;
  } cases[] = {
      {"s20cB", "B"}, {"cAcB", "B"}, {"CA", "A"}, {"ca", "A"},    {"s20", ""},
      {"", ""},       {"cb", "B"},   {"c1", "1"}, {"cAs20", "A"}, {"CcX", "X"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AreaConference(MakeArea("Area", "AREA", "", c.acs)), c.conference) << c.acs;
  }
}

TEST(AreaConference, AllTwentyPositionsCountAndTheByteAfterThem) {
  // The length byte says one character, but "CA" is stored.
  FileAreaRecord shortLength = MakeArea("Area", "AREA", "", "CA");
  // Offset 164 is the length byte and the twenty positions fill 165 to 184, which makes 185 the
  // byte that follows them in the tests below.
  shortLength.Raw[164] = 1;
  EXPECT_EQ(AreaConference(shortLength), "A");

  // A "c" in position 20 takes the record's next byte.
  FileAreaRecord last = MakeArea("Area", "AREA", "", std::string(19, 's') + "c");
  // The marker is at index 19, the last position, so its conference comes from offset 185; the "d"
  // stored there comes back upper-cased.
  last.Raw[185] = 'd';
  EXPECT_EQ(AreaConference(last), "D");

  // Nothing beyond position 20 is scanned for a "C".
  FileAreaRecord beyond = MakeArea("Area", "AREA", "", std::string(20, 's'));
  // The "C" at offset 185 may only serve as the character after a marker, never as a marker
  // itself, so the "A" behind it is not reached.
  beyond.Raw[185] = 'C';
  beyond.Raw[186] = 'A';
  EXPECT_EQ(AreaConference(beyond), "");
}

/// A BBS in a fresh current directory whose data files are in DATA\.
class FilesOnline : public ::testing::Test {
 protected:
  void WriteAreas(const std::vector<FileAreaRecord>& areas) const {
    dir_.WriteFile("DATA/FBASES.DAT", RecordFileBytes(areas));
  }

  // Gives the transcript of a run that completes. Tests that expect an error and also need the
  // text printed before it keep their own console, because an exception would take this one with
  // it.
  std::string Run(std::string_view conference) {
    MemoryConsole console;
    MarkFilesOnline(console, "DATA\\", conference);
    return console.Transcript();
  }

  // Paths such as "DATA\" and "FILES\" are relative, so they lead into this directory only while
  // it is the current one.
  testing::TempDirectory dir_{true};
};

TEST_F(FilesOnline, MarksEachFileByWhetherItIsOnDisk) {
  // Only the first and last areas are scanned: the second belongs to conference B and the third
  // has no list on disk. The last one's list is empty, so its first block decides nothing and
  // nothing is written.
  WriteAreas({
      MakeArea("|09Games |15Area", "GAMES", "FILES\\GAMES\\", "s20cA", 1),
      MakeArea("Other conference", "OTHER", "FILES\\GAMES\\", "cB", 2),
      MakeArea("^1No list", "NOLIST", "FILES\\GAMES\\", "CA", 3),
      MakeArea("Empty", "EMPTY", "FILES\\GAMES\\", "ca", 4),
  });
  dir_.WriteFile("FILES/GAMES/ABC.ZIP", "zip");
  dir_.WriteFile("FILES/GAMES/doom.zip", "lower case on the host");
  dir_.WriteFile("FILES/GAMES/TETRIS.EXE", "exe");
  const std::vector<FileEntryRecord> games = {
      // Present and marked offline: placed online.
      MakeEntry({.FileName = "ABC     .ZIP", .Offline = true}, 1),
      // Present, in another case, and online: unchanged.
      MakeEntry({.FileName = "DOOM    .ZIP"}, 2),
      // Missing and online: taken offline.
      MakeEntry({.FileName = "GONE    .ARJ"}, 3),
      // Missing and already offline: unchanged.
      MakeEntry({.FileName = "LOST    .LZH", .Offline = true}, 4),
      // Present without padding, marked offline: placed online.
      MakeEntry({.FileName = "TETRIS.EXE", .Offline = true}, 5),
  };
  // GONE.ARJ is missing for this area too. Were the conference not checked, this entry would be
  // taken offline and the second total would be 2.
  const std::vector<FileEntryRecord> other = {MakeEntry({.FileName = "GONE    .ARJ"}, 6)};
  dir_.WriteFile("DATA/GAMES.DIR", RecordFileBytes(games));
  dir_.WriteFile("DATA/OTHER.DIR", RecordFileBytes(other));
  dir_.WriteFile("DATA/EMPTY.DIR", "");

  // ABC and TETRIS are placed online and GONE is taken offline, hence 2 and 1. Pipe codes such as
  // |09 are removed from the area name, while ^1 is printed as it stands.
  EXPECT_EQ(Run("A"), std::string(kWarning) + Scanning("Games Area") +
                          Scanning("Other conference") + Scanning("^1No list") + Scanning("Empty") +
                          Totals(2, 1));

  std::vector<FileEntryRecord> expected = games;
  expected[0].SetOffline(false);
  expected[2].SetOffline(true);
  expected[4].SetOffline(false);
  EXPECT_EQ(dir_.ReadFile("DATA/GAMES.DIR"), RecordFileBytes(expected));
  EXPECT_EQ(dir_.ReadFile("DATA/OTHER.DIR"), RecordFileBytes(other));
  EXPECT_EQ(dir_.ReadFile("DATA/EMPTY.DIR"), "");
  // The names show that marking leaves no extra file beside the lists.
  EXPECT_EQ(dir_.ListNames("DATA"), "EMPTY.DIR FBASES.DAT GAMES.DIR OTHER.DIR");

  // Everything is in line now.
  EXPECT_TRUE(Run("A").ends_with(Totals(0, 0)));
  EXPECT_EQ(dir_.ReadFile("DATA/GAMES.DIR"), RecordFileBytes(expected));
}

// AreaConference gives one character at most, so "AB" equals neither "A" nor "B". X.ZIP is not on
// disk and is listed as online, so a wrong match would change the list and the totals.
TEST_F(FilesOnline, ASelectorOfTwoCharactersMatchesNoArea) {
  WriteAreas({MakeArea("Games", "GAMES", "FILES\\", "CA"), MakeArea("Mods", "MODS", "", "CB")});
  const std::string games = RecordFileBytes<FileEntryRecord>({MakeEntry({.FileName = "X.ZIP"})});
  dir_.WriteFile("DATA/GAMES.DIR", games);
  EXPECT_EQ(Run("AB"), std::string(kWarning) + Scanning("Games") + Scanning("Mods") + Totals(0, 0));
  EXPECT_EQ(dir_.ReadFile("DATA/GAMES.DIR"), games);
}

TEST_F(FilesOnline, PausesOnlyWhenATerminalShowsTheWarning) {
  // With no areas the loop over rounds is not entered, so the totals follow the warning directly
  // and the pause is the only difference between the two cases.
  WriteAreas({});
  for (const bool terminal : {true, false}) {
    MemoryConsole console;
    console.SetShowsOnTerminal(terminal);
    MarkFilesOnline(console, "DATA\\", "A");
    EXPECT_EQ(console.Transcript(),
              std::string(kWarning) + (terminal ? "{WAIT 2000}" : "") + Totals(0, 0));
  }
}

// Marks go straight into the list's status bytes with no second file, so the name TEMP needs no
// special handling. GONE is taken offline; HERE is on disk and already online, so it keeps its
// bytes.
TEST_F(FilesOnline, AnAreaWhoseListIsCalledTempKeepsItsRecords) {
  WriteAreas({MakeArea("Temp", "TEMP", "FILES\\", "CA")});
  const std::vector<FileEntryRecord> entries = {MakeEntry({.FileName = "GONE    .ZIP"}, 1),
                                                MakeEntry({.FileName = "HERE    .ZIP"}, 2)};
  dir_.WriteFile("DATA/TEMP.DIR", RecordFileBytes(entries));
  dir_.WriteFile("FILES/HERE.ZIP", "");
  EXPECT_TRUE(Run("A").ends_with(Totals(0, 1)));
  std::vector<FileEntryRecord> expected = entries;
  expected[0].SetOffline(true);
  EXPECT_EQ(dir_.ReadFile("DATA/TEMP.DIR"), RecordFileBytes(expected));
  EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT TEMP.DIR");
}

TEST_F(FilesOnline, PartialRecordStopsTheRunBeforeTheListIsReplaced) {
  WriteAreas({MakeArea("Games", "GAMES", "FILES\\", "CA"), MakeArea("More", "MORE", "", "CA")});
  // The whole record names a missing file that is listed as online, so it would be marked if the
  // run began writing. The length is checked when the list is opened, before any entry is read.
  const std::string games =
      RecordFileBytes<FileEntryRecord>({MakeEntry({.FileName = "GONE.ZIP"})}) + "partial";
  dir_.WriteFile("DATA/GAMES.DIR", games);
  MemoryConsole console;
  const RunError error = testing::ErrorOf([&] { MarkFilesOnline(console, "DATA\\", "A"); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(error.Place, "reading DATA\\GAMES.DIR");
  EXPECT_EQ(dir_.ReadFile("DATA/GAMES.DIR"), games);
  EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT GAMES.DIR");
}

TEST_F(FilesOnline, OnManyThreadsAFaultyListStopsTheRunWhereOneThreadWould) {
  // More areas than are made side by side at once; the 19th list ends in a partial record.
  std::vector<FileAreaRecord> areas;
  const std::string list = RecordFileBytes<FileEntryRecord>({MakeEntry({.FileName = "X.ZIP"})});
  std::vector<FileEntryRecord> marked = {MakeEntry({.FileName = "X.ZIP"})};
  marked[0].SetOffline(true);
  // A round takes 16 areas, so these 20 make two: indexes 0 to 15, then 16 to 19. The list that
  // fails, 18, sits inside the second round, with a sound list on either side of it.
  for (int i = 0; i < 20; ++i) {
    const std::string name = "AREA" + std::to_string(i);
    areas.push_back(MakeArea(name, name, "FILES\\", "CA"));
  }
  for (const unsigned threads : {1U, 4U}) {
    SetWorkThreads(threads);
    WriteAreas(areas);
    std::string expectedText(kWarning);
    for (int i = 0; i < 20; ++i) {
      const std::string name = "AREA" + std::to_string(i);
      dir_.WriteFile("DATA/" + name + ".DIR", i == 18 ? list + "partial" : list);
      // Area 18 is named before its stored error is thrown again; area 19 is not reached.
      if (i <= 18) expectedText += Scanning(name);
    }
    MemoryConsole console;
    const RunError error = testing::ErrorOf([&] { MarkFilesOnline(console, "DATA\\", "A"); });
    EXPECT_EQ(error.Place, "reading DATA\\AREA18.DIR") << threads;
    EXPECT_EQ(console.Transcript(), expectedText) << threads;
    for (int i = 0; i < 20; ++i) {
      const std::string name = "DATA/AREA" + std::to_string(i) + ".DIR";
      // Lists 0 to 17 are marked, also the two that share a round with the faulty one. List 19 may
      // already have been opened and its marks decided, but marks are written in area order and
      // stop at the failure, so it keeps its old bytes.
      const std::string expected =
          i < 18 ? RecordFileBytes(marked) : (i == 18 ? list + "partial" : list);
      EXPECT_EQ(dir_.ReadFile(name), expected) << threads << " " << name;
    }
  }
  // The loop leaves the count at 4, which would otherwise carry over into the tests that follow.
  SetWorkThreads(0);
}

TEST_F(FilesOnline, AreasTooLargeToListSideBySideAreMarkedAsOneThreadMarksThem) {
  // Three areas of 40,000 entries, more than are listed side by side at
  // once, with a small one among them; in each big one the first file is on
  // disk but marked offline and the last is gone but online.
  constexpr int kBigEntries = 40000;
  // At 448 entries a block, 40,000 entries make 89 full blocks and a last one of 128. The two
  // entries that change lie in the first and the last block, so the marking has to go through the
  // whole list to get both right.
  const auto bigList = [](bool marked) {
    std::vector<FileEntryRecord> entries;
    for (int i = 0; i < kBigEntries; ++i) {
      // Adding 100000 and dropping the first digit pads the number to five places: 7 becomes
      // "100007", then "00007", giving F00007.ZIP.
      const std::string name = "F" + std::to_string(100000 + i).substr(1) + ".ZIP";
      // Before the run only the last entry is online; afterwards only the first is. The entries
      // between them are offline both times and must not be written.
      const bool offline = marked ? i != 0 : i != kBigEntries - 1;
      entries.push_back(
          MakeEntry({.FileName = name, .Offline = offline}, static_cast<unsigned>(i % 7)));
    }
    return RecordFileBytes(entries);
  };
  const std::string before = bigList(false);
  const std::string after = bigList(true);
  const std::string small = RecordFileBytes<FileEntryRecord>({MakeEntry({.FileName = "S.ZIP"})});
  std::vector<FileEntryRecord> smallMarked = {MakeEntry({.FileName = "S.ZIP"})};
  smallMarked[0].SetOffline(true);
  WriteAreas(
      {MakeArea("Big 1", "BIG1", "FILES\\", "CA"), MakeArea("Small", "SMALL", "FILES\\", "CA"),
       MakeArea("Big 2", "BIG2", "FILES\\", "CA"), MakeArea("Big 3", "BIG3", "FILES\\", "CA")});
  // This is the only download file, so every other listed name, S.ZIP included, counts as missing.
  dir_.WriteFile("FILES/F00000.ZIP", "");
  struct Case {
    bool lastPartial;
    std::string_view text;
  };
  for (const Case& c : {Case{false, ""}, Case{true, "reading DATA\\BIG3.DIR"}}) {
    for (const unsigned threads : {1U, 4U}) {
      SetWorkThreads(threads);
      for (const std::string_view name : {"BIG1", "BIG2", "BIG3"}) {
        const bool partial = c.lastPartial && name == "BIG3";
        dir_.WriteFile("DATA/" + std::string(name) + ".DIR", partial ? before + "partial" : before);
      }
      dir_.WriteFile("DATA/SMALL.DIR", small);
      MemoryConsole console;
      // Big 3 is named in both cases, because the error of a partial list is thrown only after the
      // area's name is printed.
      std::string expected = std::string(kWarning) + Scanning("Big 1") + Scanning("Small") +
                             Scanning("Big 2") + Scanning("Big 3");
      if (c.lastPartial) {
        const RunError error = testing::ErrorOf([&] { MarkFilesOnline(console, "DATA\\", "A"); });
        EXPECT_EQ(error.Code, dos_error::kReadPastEnd) << threads;
        EXPECT_EQ(error.Place, c.text) << threads;
      } else {
        MarkFilesOnline(console, "DATA\\", "A");
        // Each big list places its first file online, which makes 3. Each takes its last file
        // offline and the small list adds S.ZIP, which makes 4.
        expected += Totals(3, 4);
      }
      EXPECT_EQ(console.Transcript(), expected) << threads;
      EXPECT_EQ(dir_.ReadFile("DATA/BIG1.DIR"), after) << threads;
      EXPECT_EQ(dir_.ReadFile("DATA/SMALL.DIR"), RecordFileBytes(smallMarked)) << threads;
      EXPECT_EQ(dir_.ReadFile("DATA/BIG2.DIR"), after) << threads;
      EXPECT_EQ(dir_.ReadFile("DATA/BIG3.DIR"), c.lastPartial ? before + "partial" : after)
          << threads;
    }
  }
  SetWorkThreads(0);
}

TEST_F(FilesOnline, AnAreaSharingAnEarlierAreasListReadsItAsThatAreaLeftIt) {
  // The two list names differ only in case. List paths are compared upper-cased, so the second
  // area ends the round and is opened in the next one.
  WriteAreas({MakeArea("First", "SHARED", "FILES\\A\\", "CA"),
              MakeArea("Second", "shared", "FILES\\B\\", "CA")});
  dir_.WriteFile("FILES/A/X.ZIP", "");
  // Gives the second directory a file that is not X.ZIP, so it exists but lacks the listed file.
  dir_.WriteFile("FILES/B/README", "");
  const std::vector<FileEntryRecord> entries = {MakeEntry({.FileName = "X       .ZIP"}, 1)};
  std::vector<FileEntryRecord> offline = entries;
  offline[0].SetOffline(true);
  for (const unsigned threads : {1U, 4U}) {
    SetWorkThreads(threads);
    // X starts offline and ends offline, so the bytes alone would look the same had nothing run;
    // totals of 1 and 1 show that both areas marked it. Decided in one round, the second area
    // would have seen X still offline and left it, ending with X online and totals of 1 and 0.
    dir_.WriteFile("DATA/SHARED.DIR", RecordFileBytes(offline));
    // The first area places X online; the second, whose directory lacks it, takes it offline.
    EXPECT_TRUE(Run("A").ends_with(Totals(1, 1))) << threads;
    EXPECT_EQ(dir_.ReadFile("DATA/SHARED.DIR"), RecordFileBytes(offline)) << threads;
  }
  SetWorkThreads(0);
}

TEST_F(FilesOnline, WhatTheBbsWritesMeanwhileIsKept) {
  WriteAreas({MakeArea("Games", "GAMES", "FILES\\", "CA")});
  dir_.WriteFile("FILES/ABC.ZIP", "");
  dir_.WriteFile("FILES/HERE.ZIP", "");
  const std::vector<FileEntryRecord> entries = {
      MakeEntry({.FileName = "ABC     .ZIP", .DownloadCount = 1, .Offline = true}, 1),
      MakeEntry({.FileName = "GONE    .ZIP", .DownloadCount = 2}, 2),
      MakeEntry({.FileName = "LOST    .ZIP", .DownloadCount = 3}, 3),
      MakeEntry({.FileName = "HERE    .ZIP", .DownloadCount = 4}, 4)};
  const FileEntryRecord upload = MakeEntry({.FileName = "NEW     .ZIP"}, 5);
  for (const unsigned threads : {1U, 4U}) {
    SetWorkThreads(threads);
    dir_.WriteFile("DATA/GAMES.DIR", RecordFileBytes(entries));
    const std::filesystem::path list = dir_.Path() / "DATA" / "GAMES.DIR";
    // After FO has read the list and before it writes its first mark, the
    // BBS counts downloads of GONE and ABC, takes LOST offline itself, sets
    // a flag of its own on HERE, and lists an upload.
    std::vector<FileEntryRecord> expected = entries;
    expected[0].SetDownloadCount(41);
    expected[1].SetDownloadCount(42);
    expected[2].SetOffline(true);
    // These bits are set beside the Offline flag, and the records are compared whole at the end,
    // so marking must carry them over unchanged.
    expected[2].Raw[135] |= 0x01;
    expected[3].Raw[135] |= 0x04;
    // Entry i starts at i times the record size, so the four records are overwritten where they
    // stand and the upload lands behind them. The callback holds expected by reference and writes
    // what it contains at that moment.
    const BbsWritesMeanwhile bbs("GAMES.DIR", [&](const std::string& /*hostPath*/) {
      for (std::size_t i = 0; i < 4; ++i) {
        WriteInPlace(list, i * FileEntryRecord::kSize, testing::RawBytes(expected[i]));
      }
      AppendTo(list, testing::RawBytes(upload));
    });
    // LOST was taken offline by the BBS, not by FO, and counts nothing.
    EXPECT_TRUE(Run("A").ends_with(Totals(1, 1))) << threads;
    // Had the callback not run, LOST would have been taken offline by the run itself and the
    // totals would be 1 and 2; this check names that cause directly.
    EXPECT_TRUE(bbs.Wrote());
    // Changed only after the run: done earlier, the callback would have written these flags into
    // the list itself and left the run nothing to mark. The download counts of 41 and 42 stay,
    // since only the status byte is written back.
    expected[0].SetOffline(false);
    expected[1].SetOffline(true);
    // The upload is marked on the next run.
    expected.push_back(upload);
    EXPECT_EQ(dir_.ReadFile("DATA/GAMES.DIR"), RecordFileBytes(expected)) << threads;
  }
  SetWorkThreads(0);
}

TEST_F(FilesOnline, LeavesTheBbssTemporaryListsAlone) {
  WriteAreas({MakeArea("Games", "GAMES", "FILES\\", "CA")});
  const std::vector<FileEntryRecord> entries = {MakeEntry({.FileName = "GONE    .ZIP"}, 1)};
  // The lower-case host name is still found for the area's GAMES, and the listing at the end shows
  // that it was neither renamed nor doubled.
  dir_.WriteFile("DATA/games.dir", RecordFileBytes(entries));
  dir_.WriteFile("DATA/TEMP.DIR", "the BBS's own list being written");
  dir_.WriteFile("DATA/DIR.TMP", "another program's list");
  // The BBS holds its TEMP.DIR open, without a lock.
  const std::ifstream held(dir_.Path() / "DATA" / "TEMP.DIR");
  ASSERT_TRUE(held.is_open());
  EXPECT_TRUE(Run("A").ends_with(Totals(0, 1)));
  std::vector<FileEntryRecord> expected = entries;
  expected[0].SetOffline(true);
  EXPECT_EQ(dir_.ReadFile("DATA/games.dir"), RecordFileBytes(expected));
  EXPECT_EQ(dir_.ReadFile("DATA/TEMP.DIR"), "the BBS's own list being written");
  EXPECT_EQ(dir_.ReadFile("DATA/DIR.TMP"), "another program's list");
  EXPECT_EQ(dir_.ListNames("DATA"), "DIR.TMP FBASES.DAT TEMP.DIR games.dir");
}

TEST_F(FilesOnline, AFolderInPlaceOfAListStopsTheRunAndIsKept) {
  WriteAreas({MakeArea("Games", "GAMES", "FILES\\", "CA")});
  // Writing a file below GAMES.DIR makes that name a folder. The area still counts as having a
  // list, so the error comes from opening it and the area is not skipped.
  dir_.WriteFile("DATA/GAMES.DIR/inside", "kept");
  MemoryConsole console;
  const RunError error = testing::ErrorOf([&] { MarkFilesOnline(console, "DATA\\", "A"); });
  EXPECT_EQ(error.Code, dos_error::kAccessDenied);
  EXPECT_EQ(error.Place, "opening DATA\\GAMES.DIR");
  EXPECT_EQ(dir_.ReadFile("DATA/GAMES.DIR/inside"), "kept");
  EXPECT_EQ(dir_.ListNames("DATA"), "FBASES.DAT GAMES.DIR");
}

/// Remembers the file operations asked, each as its name and the file's name.
class OperationLog final : public FaultSeam {
 public:
  // The hook keeps a pointer to this object, so it must not outlive it: the destructor takes it
  // out again, and copying is deleted because a copy's destructor would remove the hook too early.
  OperationLog() { InstallFaultSeam(this); }
  OperationLog(const OperationLog&) = delete;
  OperationLog& operator=(const OperationLog&) = delete;
  ~OperationLog() override { InstallFaultSeam(nullptr); }
  std::optional<int> Before(FileOperation operation, const std::string& hostPath) override {
    // Keeps what follows the last separator. With no separator, find_last_of gives npos, which
    // wraps to 0 when 1 is added, and the whole name is kept.
    operations_.push_back(testing::OperationName(operation) + " " +
                          hostPath.substr(hostPath.find_last_of("/\\") + 1));
    return std::nullopt;
  }
  [[nodiscard]] const std::vector<std::string>& Operations() const { return operations_; }

 private:
  std::vector<std::string> operations_;
};

TEST_F(FilesOnline, EachListWrittenIsFlushedAfterItsLastMarkAndNoOtherIsTouched) {
  // The middle list already has both files offline, so no mark is decided for it and it must not
  // appear in the log at all.
  WriteAreas({MakeArea("Games", "GAMES", "FILES\\", "CA"), MakeArea("Same", "SAME", "", "CA"),
              MakeArea("Mods", "MODS", "FILES\\", "CA")});
  const std::vector<FileEntryRecord> two = {MakeEntry({.FileName = "GONE    .ZIP"}, 1),
                                            MakeEntry({.FileName = "LOST    .ZIP"}, 2)};
  std::vector<FileEntryRecord> offline = two;
  for (FileEntryRecord& entry : offline) entry.SetOffline(true);
  dir_.WriteFile("DATA/GAMES.DIR", RecordFileBytes(two));
  dir_.WriteFile("DATA/SAME.DIR", RecordFileBytes(offline));
  dir_.WriteFile("DATA/MODS.DIR", RecordFileBytes(two));
  // One thread fixes the order of the operations, and the log appends to its vector without a
  // lock.
  SetWorkThreads(1);
  // Created after the lists are written, so that the log holds only what the run does.
  const OperationLog log;
  EXPECT_TRUE(Run("A").ends_with(Totals(0, 4)));
  SetWorkThreads(0);
  // There is one write for each mark, so two for each changed list. The round writes the marks of
  // all its areas first and then flushes and closes the lists it wrote to.
  EXPECT_EQ(log.Operations(),
            (std::vector<std::string>{"write GAMES.DIR", "write GAMES.DIR", "write MODS.DIR",
                                      "write MODS.DIR", "flush GAMES.DIR", "close GAMES.DIR",
                                      "flush MODS.DIR", "close MODS.DIR"}));
  EXPECT_EQ(dir_.ReadFile("DATA/SAME.DIR"), RecordFileBytes(offline));
}

TEST_F(FilesOnline, MissingAreaFileStopsTheRun) {
  MemoryConsole console;
  const RunError error = testing::ErrorOf([&] { MarkFilesOnline(console, "DATA\\", "A"); });
  EXPECT_EQ(error.Code, dos_error::kPathNotFound);  // not even DATA\ is there
  EXPECT_EQ(error.Place, "opening DATA\\FBASES.DAT");
  // DATA now exists but holds no area file, which turns the missing path into a missing file.
  dir_.WriteFile("DATA/USERS.DAT", "");
  EXPECT_EQ(testing::ErrorOf([&] { MarkFilesOnline(console, "DATA\\", "A"); }).Code,
            dos_error::kFileNotFound);
  // Neither stopped run created an area file in place of the missing one.
  EXPECT_EQ(dir_.ListNames("DATA"), "USERS.DAT");
}

}  // namespace
}  // namespace vosket
