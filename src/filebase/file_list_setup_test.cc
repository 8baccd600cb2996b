#include "filebase/file_list_setup.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/main_config_record.h"
#include "platform/process/run_error.h"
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

const std::string kNameAgain = "{4}Please enter a name with no blanks, such as ALLFILE.CFG!\n";

/// The whole dialogue of a set-up given `names` for the configuration (the
/// last one taken), `listing`, and one answer for each of the fixture's four
/// areas, ending with the line that says what was written.
std::string Dialogue(const std::vector<std::string>& names, const std::string& listing,
                     const std::vector<std::string>& areaAnswers, const std::string& written) {
  std::string text = "{CLS}{9}\nWhat name do you wish to give this CFG file? (EX: ALLFILE.CFG)\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += kNameAgain;
    text += "{14}" + names[i] + "\n";
  }
  text +=
      "\n{9}What output file(include path if desired) do wish this CFG file to create?\n"
      "(EX: C:\\TEXT\\ALLFILE.LST)\n"
      "{14}" +
      listing + "\n{5}";
  const char* areas[][3] = {{"Games Area", "GAMES", "s20cA"},
                            {"Mods", "MODS", "cB"},
                            {"Utilities", "UTILS", ""},
                            {"Private", "SYSOP", "s255"}};
  for (std::size_t i = 0; i < std::size(areas); ++i) {
    text += std::string("{CLS}AreaName : ") + areas[i][0] + "\nFileName : " + areas[i][1] +
            "\nACS      : " + areas[i][2] +
            "\n\nDo you wish to include this in the list (Y/N) <N> ? " + areaAnswers[i] + "\n";
  }
  return text + "{10}" + written + "\n";
}

TEST_F(FileListSetUp, WritesTheChosenAreasInTheirOrder) {
  std::filesystem::create_directory(dir_.Path() / "LISTS");
  const std::string transcript =
      Run({"LISTS\\ALLFILE.CFG", "TEXT\\ALLFILE.LST", "y", "", "Yes please", "no"});
  EXPECT_EQ(dir_.ReadFile("LISTS/ALLFILE.CFG"),
            "TEXT\\ALLFILE.LST\r\n\r\nGames Area\r\nGAMES\r\nUtilities\r\nUTILS\r\n");
  EXPECT_EQ(dir_.ListNames("LISTS"), "ALLFILE.CFG");
  EXPECT_EQ(transcript,
            Dialogue({"LISTS\\ALLFILE.CFG"}, "TEXT\\ALLFILE.LST", {"y", "", "Yes please", "no"},
                     "Wrote LISTS\\ALLFILE.CFG with 2 areas; VOSKET FL:LISTS\\ALLFILE.CFG "
                     "writes TEXT\\ALLFILE.LST"));
}

TEST_F(FileListSetUp, WithNoAreaChosenTheListingHasNone) {
  Run({"NONE.CFG", "NONE.LST", "", "", "", ""});
  EXPECT_EQ(dir_.ReadFile("NONE.CFG"), "NONE.LST\r\n\r\n");
}

TEST_F(FileListSetUp, AsksAgainForANameThatFlCannotGive) {
  const std::string longName(200, 'n');
  const struct {
    std::vector<std::string> names;  // the last one is taken
    const char* file;                // where it is, from the current directory
  } cases[] = {
      {{"", " ", "ALL FILE.CFG", " ALL.CFG", "ALL.CFG ", "ALL\tFILE.CFG", "ALL.CFG"}, "ALL.CFG"},
      {{"LISTS\\ONE.CFG"}, "LISTS/ONE.CFG"},
      {{"", "LISTS/one.cfg"}, "LISTS/one.cfg"},
      {{longName + ".configuration"}, nullptr},
  };
  for (const auto& c : cases) {
    const std::string name = c.names.back();
    const std::string file = c.file == nullptr ? name : c.file;
    std::filesystem::create_directory(dir_.Path() / "LISTS");
    std::deque<std::string> answers(c.names.begin(), c.names.end());
    answers.insert(answers.end(), {"ALL.LST", "", "y", "", ""});
    std::string written = "Wrote ";
    written += name;
    written += " with 1 area; VOSKET FL:";
    written += name;
    written += " writes ALL.LST";
    EXPECT_EQ(Run(answers), Dialogue(c.names, "ALL.LST", {"", "y", "", ""}, written)) << name;
    EXPECT_EQ(dir_.ReadFile(file), "ALL.LST\r\n\r\nMods\r\nMODS\r\n") << name;
    std::filesystem::remove(dir_.Path() / file);

    // A name not taken writes nothing: input that ends after it leaves the
    // directory as it was.
    std::deque<std::string> refused(c.names.begin(), c.names.end() - 1);
    const RunError error = testing::ErrorOf([&] { Run(refused); });
    EXPECT_EQ(error.Code, dos_error::kReadPastEnd) << name;
    EXPECT_EQ(dir_.ListNames(), "DATA KORVANTA.DAT LISTS") << name;
    EXPECT_EQ(dir_.ListNames("LISTS"), "") << name;
  }
}

TEST_F(FileListSetUp, AnEmptyListingPathWritesNothing) {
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
