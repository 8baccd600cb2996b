#include "driver/config_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/process/run_error.h"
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

/// The questions a table row answers in its own way; the others get the
/// answers of a straight session (y, 250, ten times Enter, 11, 16).
enum class Question { Pause, Level, FirstName, Foreground, Background };

/// The dialogue of one question: the prompt and the answer echoed, for each
/// answer, with the red line and the prompt's colour between them.
std::string Asked(const std::string& prompt, const std::vector<std::string>& answers,
                  const std::string& againLine) {
  std::string text;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (i > 0) text += againLine;
    text += prompt + answers[i] + "\n";
  }
  return text;
}

const std::string kPauseAgain = "{4}Please answer Y or N!\n{15}";
const std::string kLevelAgain = "{4}Please enter a number from 0 to 255!\n{9}";
const std::string kNameAgain =
    "{4}Please enter 1 to 8 letters, digits or !#$%&'()-@^_`{}~ but no device name!\n{10}";
const std::string kForegroundAgain =
    "{4}Please enter two digits from 00 to 15 (one digit, as 7, is taken as 07)!\n{9}";
const std::string kBackgroundAgain = "{4}Please enter two digits from 16 to 23!\n{14}";
const std::string kForegroundPrompt = "What color do you wish to use in the foreground > ";
const std::string kBackgroundPrompt = "What color do you wish to use in the background > ";

/// The whole dialogue of a session whose answers to `question` are `answers`.
std::string Dialogue(Question question, const std::vector<std::string>& answers) {
  const auto piece = [&](Question which, const std::string& prompt,
                         const std::vector<std::string>& straight, const std::string& again) {
    return Asked(prompt, question == which ? answers : straight, again);
  };
  std::string text = "{CLS}{14}Configuration Program for Vosket V3.0 \n{9}" +
                     std::string(60, '\xCD') +
                     "\n{15}Do you want the Korvanta Pause (%PA) at the bottom of each Bulletin\n";
  text += piece(Question::Pause, "Y/N ? ", {"y"}, kPauseAgain);
  text +=
      "{9}What security level do you want to exclude from the lists ?\n"
      "Ex.  An answer of 250 will exclude 250 and above.\n";
  text += piece(Question::Level, "Sec Level ? ", {"250"}, kLevelAgain);
  text +=
      "{10}The Following Generate ASCII,ANSI and RIP Bulletins\n"
      "What is the name of the Top Message Posters Bulletin ?\n";
  text += piece(Question::FirstName, "(BULLET1) ? ", {""}, kNameAgain);
  text +=
      "What is the name of the Top Callers Bulletin ?\n(BULLET2) ? \n"
      "What is the name of the Top Downloaders (K) Bulletin ?\n(BULLET3) ? \n"
      "What is the name of the Top Downloaders (#) Bulletin ?\n(BULLET4) ? \n"
      "What is the name of the Top Uploaders (K) Bulletin ?\n(BULLET5) ? \n"
      "What is the name of the Top Uploaders (#) Bulletin ?\n(BULLET6) ? \n"
      "What is the name of the last 15 Calls/Day Graph ?\n(BULLET7) ? \n"
      "What is the name of the last 15 Usage/Day Graph ?\n(BULLET8) ? \n"
      "What is the name of the Phone Numbers Graph ?\n(BULLET9) ? \n"
      "What is the name of the Male/Female Bulletin ?\n(BULLETA) ? \n"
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
      "{9}";
  text += piece(Question::Foreground, kForegroundPrompt, {"11"}, kForegroundAgain);
  text +=
      "\n"
      "{13}(16-23) Background Colors\n"
      "\n"
      "16 Black          17 Blue           18 Green\n"
      "19 Cyan           20 Red            21 Purple\n"
      "22 Brown          23 White\n"
      "\n"
      "{14}";
  text += piece(Question::Background, kBackgroundPrompt, {"16"}, kBackgroundAgain);
  text += "{CLS}{9}That's all I need!  Thanks for using Vosket!\n";
  return text;
}

/// The answers of a session whose answers to `question` are `answers`.
std::deque<std::string> SessionAnswers(Question question, const std::vector<std::string>& answers) {
  std::deque<std::string> all;
  const auto add = [&](Question which, std::deque<std::string> straight) {
    if (question == which) {
      all.insert(all.end(), answers.begin(), answers.end());
    } else {
      all.insert(all.end(), straight.begin(), straight.end());
    }
  };
  add(Question::Pause, {"y"});
  add(Question::Level, {"250"});
  add(Question::FirstName, {""});
  for (int name = 2; name <= 10; ++name) all.emplace_back();
  add(Question::Foreground, {"11"});
  add(Question::Background, {"16"});
  return all;
}

/// VOSKET.CFG of a session whose line `line` (counted from 1) holds `stored`.
std::string SessionFile(Question question, const std::string& stored) {
  std::vector<std::string> lines = {"Y",       "250",     "BULLET1", "BULLET2", "BULLET3",
                                    "BULLET4", "BULLET5", "BULLET6", "BULLET7", "BULLET8",
                                    "BULLET9", "BULLETA", "11",      "16"};
  const std::size_t line[] = {1, 2, 3, 13, 14};
  lines[line[static_cast<std::size_t>(question)] - 1] = stored;
  std::string file;
  for (const std::string& text : lines) file += text + "\r\n";
  return file;
}

TEST(ConfigEditor, EachAnswerIsAskedAgainUntilTheBbsCanUseIt) {
  const std::string q300(300, 'Q');
  const struct {
    Question question;
    std::vector<std::string> answers;  // the last one is taken
    std::string stored;
  } cases[] = {
      {Question::Pause, {"y"}, "Y"},
      {Question::Pause, {"yes", "", "maybe", "Y/N", " y", "n"}, "N"},
      {Question::Pause, {"N"}, "N"},
      {Question::Level, {"abc", "", "256", "-1", "25x", "2 5", "255"}, "255"},
      {Question::Level, {" +25\t"}, "25"},
      {Question::Level, {"0"}, "0"},
      {Question::FirstName, {"..\\EVIL", "bull1"}, "BULL1"},
      {Question::FirstName, {"A B", "TEXT\\TOP", "C:TOP", "bull.asc", "x"}, "X"},
      {Question::FirstName, {"VERYLONGBULLETINNAME", "123456789", "12345678"}, "12345678"},
      {Question::FirstName,
       {"CON", "con", "Prn", "aux", "NUL", "COM1", "lpt9", "clock$", "top"},
       "TOP"},
      {Question::FirstName, {" ", "\t", " top", "top\x84", q300, ""}, "BULLET1"},
      {Question::FirstName, {"!#$%&'()"}, "!#$%&'()"},
      {Question::FirstName, {"-@^_`{}~"}, "-@^_`{}~"},
      // One digit of the range is its two-digit code; nothing else is changed.
      {Question::Foreground, {"7"}, "07"},
      {Question::Foreground, {"0"}, "00"},
      {Question::Foreground, {"zz", "1f", " 07", "7 ", "007", "16", "", "x", "15"}, "15"},
      {Question::Background, {"15", "24", "-1", "zz", "", "1 6", "7", "16"}, "16"},
      {Question::Background, {"23"}, "23"},
  };
  for (const auto& c : cases) {
    const std::string what = c.answers.back() + " taken as " + c.stored;
    {
      TempDirectory bbs(true);
      MemoryConsole console(SessionAnswers(c.question, c.answers));
      RunConfigEditor(console);
      EXPECT_EQ(console.Transcript(), Dialogue(c.question, c.answers)) << what;
      EXPECT_EQ(bbs.ReadFile("VOSKET.CFG"), SessionFile(c.question, c.stored)) << what;
    }
    // Answers that were not taken write nothing: input that ends after them
    // leaves the previous file as it was.
    std::vector<std::string> refused = c.answers;
    refused.pop_back();
    TempDirectory bbs(true);
    bbs.WriteFile("VOSKET.CFG", "previous\r\n");
    MemoryConsole console(SessionAnswers(c.question, refused));
    const RunError error = testing::ErrorOf([&] { RunConfigEditor(console); });
    EXPECT_EQ(error.Code, dos_error::kReadPastEnd) << what;
    EXPECT_EQ(bbs.ReadFile("VOSKET.CFG"), "previous\r\n") << what;
    EXPECT_EQ(bbs.ListNames(), "VOSKET.CFG") << what;
  }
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
