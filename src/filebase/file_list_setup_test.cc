#include "filebase/file_list_setup.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "bbsdata/file_area_record.h"
#include "bbsdata/main_config_record.h"
#include "platform/run_error.h"
#include "support/file_base_records.h"
#include "support/memory_console.h"
#include "support/record_bytes_text.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::MakeArea;
using testing::RecordFileBytes;

class FileListSetUp : public ::testing::Test {
 protected:
  FileListSetUp() {
    MainConfigRecord main;
    main.SetDataDirectory("DATA\\");
    dir_.WriteFile("KORVANTA.DAT", testing::RawBytes(main));
    dir_.WriteFile("DATA/FBASES.DAT",
                   RecordFileBytes<FileAreaRecord>(
                       {MakeArea("|09Games ^3Area", "GAMES", "FILES\\GAMES\\", "s20cA", 1),
                        MakeArea("Mods", "MODS", "FILES\\MODS\\", "cB", 2),
                        MakeArea("Utilities", "UTILS", "FILES\\UTILS\\", "", 3),
                        MakeArea("Private", "SYSOP", "FILES\\SYSOP\\", "s255", 4)}));
  }

  std::string Run(std::deque<std::string> answers) {
    MemoryConsole console(std::move(answers));
    SetUpFileList(console);
    return console.Transcript();
  }

  testing::TempDirectory dir_{true};
};

TEST_F(FileListSetUp, WritesTheChosenAreasInTheirOrder) {
  std::filesystem::create_directory(dir_.Path() / "LISTS");
  const std::string transcript =
      Run({"LISTS\\ALLFILE.CFG", "TEXT\\ALLFILE.LST", "y", "", "Yes please", "no"});
  EXPECT_EQ(dir_.ReadFile("LISTS/ALLFILE.CFG"),
            "TEXT\\ALLFILE.LST\r\n\r\nGames Area\r\nGAMES\r\nUtilities\r\nUTILS\r\n");
  EXPECT_EQ(dir_.ListNames("LISTS"), "ALLFILE.CFG");

  const std::string start =
      "{CLS}{9}\nWhat name do you wish to give this CFG file? (EX: ALLFILE.CFG)\n"
      "{14}LISTS\\ALLFILE.CFG\n\n"
      "{9}What output file(include path if desired) do wish this CFG file to create?\n"
      "(EX: C:\\TEXT\\ALLFILE.LST)\n"
      "{14}TEXT\\ALLFILE.LST\n"
      "{5}{CLS}AreaName : Games Area\n"
      "FileName : GAMES\n"
      "ACS      : s20cA\n\n"
      "Do you wish to include this in the list (Y/N) <N> ? y\n"
      "{CLS}AreaName : Mods\n";
  EXPECT_EQ(transcript.substr(0, start.size()), start);
  EXPECT_TRUE(
      transcript.ends_with("ACS      : s255\n\n"
                           "Do you wish to include this in the list (Y/N) <N> ? no\n"))
      << transcript;
}

TEST_F(FileListSetUp, WithNoAreaChosenTheListingHasNone) {
  Run({"NONE.CFG", "NONE.LST", "", "", "", ""});
  EXPECT_EQ(dir_.ReadFile("NONE.CFG"), "NONE.LST\r\n\r\n");
}

TEST_F(FileListSetUp, AnEmptyNameWritesNothing) {
  EXPECT_TRUE(Run({""}).ends_with("{4}No CFG file name given, nothing written!\n"));
  EXPECT_TRUE(Run({"ALL.CFG", ""}).ends_with("{4}No output file name given, nothing written!\n"));
  EXPECT_EQ(dir_.ListNames(), "DATA KORVANTA.DAT");
}

TEST_F(FileListSetUp, InputEndingKeepsThePreviousConfiguration) {
  dir_.WriteFile("ALL.CFG", "previous");
  const RunError error = testing::ErrorOf([&] { Run({"ALL.CFG", "ALL.LST", "y"}); });
  EXPECT_EQ(error.Code, dos_error::kReadPastEnd);
  EXPECT_EQ(dir_.ReadFile("ALL.CFG"), "previous");
  EXPECT_EQ(dir_.ListNames(), "ALL.CFG DATA KORVANTA.DAT");
}

TEST_F(FileListSetUp, AConfigurationThatCannotBeCreatedStopsBeforeTheAreas) {
  MemoryConsole console({"NOWHERE\\ALL.CFG", "ALL.LST"});
  const RunError error = testing::ErrorOf([&] { SetUpFileList(console); });
  EXPECT_EQ(error.Code, dos_error::kPathNotFound);
  EXPECT_EQ(console.Transcript().find("AreaName"), std::string::npos);
}

TEST_F(FileListSetUp, MissingAreaFileStopsTheSetUp) {
  std::filesystem::remove(dir_.Path() / "DATA/FBASES.DAT");
  const RunError error = testing::ErrorOf([&] { Run({"ALL.CFG", "ALL.LST"}); });
  EXPECT_EQ(error.Code, dos_error::kFileNotFound);
  EXPECT_EQ(error.Place, "opening DATA\\FBASES.DAT");
}

}  // namespace
}  // namespace vosket
