#include "driver/config_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/run_error.h"
#include "support/memory_console.h"
#include "support/run_errors.h"
#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::TempDirectory;

/// The ten name answers after the pause and level answers, then the two colours.
std::deque<std::string> Answers(std::deque<std::string> first, std::deque<std::string> names,
                                std::deque<std::string> colours) {
  std::deque<std::string> all = std::move(first);
  all.insert(all.end(), names.begin(), names.end());
  all.insert(all.end(), colours.begin(), colours.end());
  return all;
}

TEST(ConfigEditor, OneSessionTranscriptAndFile) {
  TempDirectory bbs(true);
  MemoryConsole console(
      Answers({"yes", "y", "250"}, {"bull1", "", "", "", "", "", "", "", "", ""}, {"11", "16"}));
  RunConfigEditor(console);

  EXPECT_EQ(bbs.ReadFile("VOSKET.CFG"),
            "Y\r\n250\r\nBULL1\r\nBULLET2\r\nBULLET3\r\nBULLET4\r\nBULLET5\r\nBULLET6\r\n"
            "BULLET7\r\nBULLET8\r\nBULLET9\r\nBULLETA\r\n11\r\n16\r\n");

  const std::string expected =
      "{CLS}"
      "{14}Configuration Program for Vosket V3.0 \n"
      "{9}" +
      std::string(60, '\xCD') +
      "\n"
      "{15}Do you want the Korvanta Pause (%PA) at the bottom of each Bulletin\n"
      "Y/N ? yes\n"
      "Y/N ? y\n"
      "{9}What security level do you want to exclude from the lists ?\n"
      "Ex.  An answer of 250 will exclude 250 and above.\n"
      "Sec Level ? 250\n"
      "{10}The Following Generate ASCII,ANSI and RIP Bulletins\n"
      "What is the name of the Top Message Posters Bulletin ?\n"
      "(BULLET1) ? bull1\n"
      "What is the name of the Top Callers Bulletin ?\n"
      "(BULLET2) ? \n"
      "What is the name of the Top Downloaders (K) Bulletin ?\n"
      "(BULLET3) ? \n"
      "What is the name of the Top Downloaders (#) Bulletin ?\n"
      "(BULLET4) ? \n"
      "What is the name of the Top Uploaders (K) Bulletin ?\n"
      "(BULLET5) ? \n"
      "What is the name of the Top Uploaders (#) Bulletin ?\n"
      "(BULLET6) ? \n"
      "What is the name of the last 15 Calls/Day Graph ?\n"
      "(BULLET7) ? \n"
      "What is the name of the last 15 Usage/Day Graph ?\n"
      "(BULLET8) ? \n"
      "What is the name of the Phone Numbers Graph ?\n"
      "(BULLET9) ? \n"
      "What is the name of the Male/Female Bulletin ?\n"
      "(BULLETA) ? \n"
      "{CLS}"
      "{11}Now you must choose the foreground and background colors\n"
      "that will be used in your bulletins.\n"
      "\n"
      "These are the standard Pipe Colors.\n"
      "When selecting, do not inclue the |.\n"
      "\n"
      "{13}(00-15) Foreground Colors\n"
      "\n"
      "00 Black          01 Blue           02 Green\n"
      "03 Cyan           04 Red            05 Purple\n"
      "06 Brown          07 Grey           08 Dark Grey\n"
      "09 Bright Blue    10 Bright Green   11 Bright Cyan\n"
      "12 Bright Red     13 Bright Purple  14 Yellow\n"
      "15 Bright White\n"
      "\n"
      "{9}What color do you wish to use in the foreground > 11\n"
      "\n"
      "{13}(16-23) Background Colors\n"
      "\n"
      "16 Black          17 Blue           18 Green\n"
      "19 Cyan           20 Red            21 Purple\n"
      "22 Brown          23 White\n"
      "\n"
      "{14}What color do you wish to use in the background > 16\n"
      "{CLS}"
      "{9}That's all I need!  Thanks for using Vosket!\n";
  EXPECT_EQ(console.Transcript(), expected);
}

TEST(ConfigEditor, NamesAreUpperCasedAndReplaceAnOlderFile) {
  TempDirectory bbs(true);
  bbs.WriteFile("VOSKET.CFG", "an older and much longer file\r\n");
  MemoryConsole console(Answers({"maybe", "", "n", " +25\t"},
                                {"a", "b", "c", "d", "e", "f", "con1", "{top}~", "12345678", "lpt"},
                                {"07", "17"}));
  RunConfigEditor(console);
  EXPECT_EQ(bbs.ReadFile("VOSKET.CFG"),
            "N\r\n25\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\nCON1\r\n{TOP}~\r\n12345678\r\nLPT\r\n"
            "07\r\n17\r\n");
}

constexpr const char* kNameAgain =
    "{4}Please enter 1 to 8 letters, digits or !#$%&'()-@^_`{}~ but no device name!\n{10}";

TEST(ConfigEditor, AsksAgainForANameTheBbsCannotFind) {
  const struct {
    std::deque<std::string> answers;  // to the first name's question
    const char* stored;
  } cases[] = {
      {{"..\\EVIL", "bull1"}, "BULL1"},
      {{"A B", "TEXT\\TOP", "C:TOP", "bull.asc", "x"}, "X"},
      {{"VERYLONGBULLETINNAME", "123456789", "12345678"}, "12345678"},
      {{"CON", "con", "Prn", "aux", "NUL", "COM1", "lpt9", "clock$", "top"}, "TOP"},
      {{" ", "\t", " top", "top\x84", std::string(300, 'Q'), ""}, "BULLET1"},
      {{"!#$%&'()"}, "!#$%&'()"},
      {{"-@^_`{}~"}, "-@^_`{}~"},
  };
  for (const auto& c : cases) {
    TempDirectory bbs(true);
    MemoryConsole console(
        Answers({"y", "0"}, c.answers, {"", "", "", "", "", "", "", "", "", "11", "16"}));
    RunConfigEditor(console);
    EXPECT_TRUE(
        bbs.ReadFile("VOSKET.CFG")->starts_with(std::string("Y\r\n0\r\n") + c.stored + "\r\n"))
        << c.stored;
    std::string asked = "What is the name of the Top Message Posters Bulletin ?\n";
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      asked += "(BULLET1) ? " + c.answers[i] + "\n";
      if (i + 1 < c.answers.size()) asked += kNameAgain;
    }
    asked += "What is the name of the Top Callers Bulletin ?\n";
    EXPECT_NE(console.Transcript().find(asked), std::string::npos) << console.Transcript();
  }
}

TEST(ConfigEditor, AsksAgainForAColourOutsideItsRange) {
  const struct {
    std::deque<std::string> colours;  // the answers to both colour questions
    const char* stored;               // lines 13 and 14
    const char* asked;                // the transcript from the first colour prompt
  } cases[] = {
      {{"zz", "1f", "7", " 07", "007", "16", "", "15", "23"},
       "15\r\n23\r\n",
       "{9}What color do you wish to use in the foreground > zz\n"
       "{4}Please enter two digits from 00 to 15!\n"
       "{9}What color do you wish to use in the foreground > 1f\n"
       "{4}Please enter two digits from 00 to 15!\n"
       "{9}What color do you wish to use in the foreground > 7\n"
       "{4}Please enter two digits from 00 to 15!\n"
       "{9}What color do you wish to use in the foreground >  07\n"
       "{4}Please enter two digits from 00 to 15!\n"
       "{9}What color do you wish to use in the foreground > 007\n"
       "{4}Please enter two digits from 00 to 15!\n"
       "{9}What color do you wish to use in the foreground > 16\n"
       "{4}Please enter two digits from 00 to 15!\n"
       "{9}What color do you wish to use in the foreground > \n"
       "{4}Please enter two digits from 00 to 15!\n"
       "{9}What color do you wish to use in the foreground > 15\n"
       "\n"},
      {{"00", "15", "24", "-1", "zz", "", "1 6", "16"},
       "00\r\n16\r\n",
       "{14}What color do you wish to use in the background > 15\n"
       "{4}Please enter two digits from 16 to 23!\n"
       "{14}What color do you wish to use in the background > 24\n"
       "{4}Please enter two digits from 16 to 23!\n"
       "{14}What color do you wish to use in the background > -1\n"
       "{4}Please enter two digits from 16 to 23!\n"
       "{14}What color do you wish to use in the background > zz\n"
       "{4}Please enter two digits from 16 to 23!\n"
       "{14}What color do you wish to use in the background > \n"
       "{4}Please enter two digits from 16 to 23!\n"
       "{14}What color do you wish to use in the background > 1 6\n"
       "{4}Please enter two digits from 16 to 23!\n"
       "{14}What color do you wish to use in the background > 16\n"
       "{CLS}"},
  };
  for (const auto& c : cases) {
    TempDirectory bbs(true);
    MemoryConsole console(Answers({"n", "0"}, {"", "", "", "", "", "", "", "", "", ""}, c.colours));
    RunConfigEditor(console);
    const std::string file = bbs.ReadFile("VOSKET.CFG").value_or("");
    EXPECT_TRUE(file.ends_with(c.stored)) << file;
    EXPECT_NE(console.Transcript().find(c.asked), std::string::npos) << console.Transcript();
  }
}

TEST(ConfigEditor, AsksAgainForALevelThatIsNotANumberFrom0To255) {
  TempDirectory bbs(true);
  MemoryConsole console(Answers({"Y", "abc", "", "256", "-1", "25x", "2 5", "255"},
                                {"", "", "", "", "", "", "", "", "", ""}, {"11", "16"}));
  RunConfigEditor(console);
  EXPECT_EQ(bbs.ReadFile("VOSKET.CFG")->substr(0, 8), "Y\r\n255\r\n");
  const std::string again = "{4}Please enter a number from 0 to 255!\n{9}Sec Level ? ";
  const std::string expected =
      "{9}What security level do you want to exclude from the lists ?\n"
      "Ex.  An answer of 250 will exclude 250 and above.\n"
      "Sec Level ? abc\n" +
      again + "\n" + again + "256\n" + again + "-1\n" + again + "25x\n" + again + "2 5\n" + again +
      "255\n"
      "{10}The Following Generate ASCII,ANSI and RIP Bulletins\n";
  EXPECT_NE(console.Transcript().find(expected), std::string::npos) << console.Transcript();
}

TEST(ConfigEditor, InputEndingHalfWayKeepsThePreviousFile) {
  TempDirectory bbs(true);
  const std::string previous = "N\r\n100\r\n";
  bbs.WriteFile("VOSKET.CFG", previous);
  MemoryConsole console({"y", "250", "bull1"});
  EXPECT_EQ(testing::ErrorOf([&] { RunConfigEditor(console); }).Code, dos_error::kReadPastEnd);
  EXPECT_EQ(bbs.ReadFile("VOSKET.CFG"), previous);
  EXPECT_EQ(bbs.ListNames(), "VOSKET.CFG");
}

}  // namespace
}  // namespace vosket
