#include "driver/config_editor.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "bbsdata/utility_config.h"
#include "driver/driver.h"
#include "driver/program_name.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "text/upper_case.h"

namespace vosket {

namespace {

/// The colour tables are set in columns of this many characters.
constexpr std::size_t kColumnWidth = 18;

struct NameQuestion {
  std::string UtilityConfig::*Setting;
  std::string_view Question;
};

constexpr NameQuestion kNameQuestions[] = {
    {&UtilityConfig::TopPostersBulletin, "What is the name of the Top Message Posters Bulletin ?"},
    {&UtilityConfig::TopCallersBulletin, "What is the name of the Top Callers Bulletin ?"},
    {&UtilityConfig::TopDownloadersKBulletin,
     "What is the name of the Top Downloaders (K) Bulletin ?"},
    {&UtilityConfig::TopDownloadersBulletin,
     "What is the name of the Top Downloaders (#) Bulletin ?"},
    {&UtilityConfig::TopUploadersKBulletin, "What is the name of the Top Uploaders (K) Bulletin ?"},
    {&UtilityConfig::TopUploadersBulletin, "What is the name of the Top Uploaders (#) Bulletin ?"},
    {&UtilityConfig::CallsGraphBulletin, "What is the name of the last 15 Calls/Day Graph ?"},
    {&UtilityConfig::UsageGraphBulletin, "What is the name of the last 15 Usage/Day Graph ?"},
    {&UtilityConfig::PhoneNumbersBulletin, "What is the name of the Phone Numbers Graph ?"},
    {&UtilityConfig::MaleFemaleBulletin, "What is the name of the Male/Female Bulletin ?"},
};

using ColourRow = std::initializer_list<std::string_view>;

/// Every cell but the last of a row is padded with blanks to the column width.
void WriteColourTable(Console& console, std::initializer_list<ColourRow> rows) {
  for (const ColourRow& row : rows) {
    std::string line;
    std::size_t cellsLeft = row.size();
    for (const std::string_view cell : row) {
      line += cell;
      if (--cellsLeft > 0 && cell.size() < kColumnWidth) {
        line.append(kColumnWidth - cell.size(), ' ');
      }
    }
    console.WriteLine(line);
  }
}

/// The answer without the blanks and tabs around it.
std::string_view Trimmed(std::string_view answer) {
  const std::size_t first = answer.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return answer.substr(first, answer.find_last_not_of(" \t") - first + 1);
}

/// Asks until the upper-cased answer is Y or N, with the red line that the
/// other questions show after an answer they do not take.
std::string AskYesOrNo(Console& console) {
  while (true) {
    console.Write("Y/N ? ");
    std::string answer = UpperCase(console.ReadLine());
    if (answer == "Y" || answer == "N") return answer;
    console.SetColour(colour::kRed);
    console.WriteLine("Please answer Y or N!");
    console.SetColour(colour::kWhite);
  }
}

/// Asks until the answer is a level the reader takes, so that no later run
/// stops on line 2.
std::uint8_t AskSecurityLevel(Console& console) {
  while (true) {
    console.Write("Sec Level ? ");
    const LevelReading level = ReadSecurityLevel(Trimmed(console.ReadLine()));
    if (level.Problem == LevelProblem::None) return level.Level;
    console.SetColour(colour::kRed);
    console.WriteLine("Please enter a number from 0 to 255!");
    console.SetColour(colour::kLightBlue);
  }
}

/// Asks until the upper-cased answer is a name the BBS can find (an empty
/// answer takes the default), so that no bulletin lands outside the bulletin
/// directory, on a device or under a name DOS shortens.
std::string AskBaseName(Console& console, const std::string& defaultName) {
  while (true) {
    console.Write("(" + defaultName + ") ? ");
    std::string answer = UpperCase(console.ReadLine());
    if (answer.empty()) return defaultName;
    if (IsBulletinBaseName(answer)) return answer;
    console.SetColour(colour::kRed);
    console.WriteLine(
        "Please enter 1 to 8 letters, digits or !#$%&'()-@^_`{}~ but no device name!");
    console.SetColour(colour::kLightGreen);
  }
}

std::string TwoDigits(int number) {
  return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

/// Asks until the answer is two digits of the range, which the BBS's pipe
/// codes take; one digit of the range (7) is taken as its two (07).
std::string AskColour(Console& console, std::string_view prompt, ColourRange range,
                      int promptColour) {
  const bool oneDigitFits = range.Lowest <= 9;
  std::string refusal =
      "Please enter two digits from " + TwoDigits(range.Lowest) + " to " + TwoDigits(range.Highest);
  if (oneDigitFits) refusal += " (one digit, as 7, is taken as 07)";
  refusal += "!";
  while (true) {
    console.Write(prompt);
    std::string answer = console.ReadLine();
    if (oneDigitFits && answer.size() == 1) answer.insert(0, 1, '0');
    if (IsPipeColour(answer, range)) return answer;
    console.SetColour(colour::kRed);
    console.WriteLine(refusal);
    console.SetColour(promptColour);
  }
}

}  // namespace

void RunConfigEditor(Console& console) {
  UtilityConfig config;

  console.ClearScreen();
  console.SetColour(colour::kYellow);
  console.WriteLine("Configuration Program for " + std::string(kProgramName) + " ");
  console.SetColour(colour::kLightBlue);
  console.WriteLine(std::string(60, '\xCD'));
  // VOSKET.CFG belongs beside KORVANTA.DAT, where every run looks for it.
  if (!FileExists("KORVANTA.DAT")) console.WriteErrorLine(kMainDirectoryLine);

  console.SetColour(colour::kWhite);
  console.WriteLine("Do you want the Korvanta Pause (%PA) at the bottom of each Bulletin");
  config.PauseFlag = AskYesOrNo(console);

  console.SetColour(colour::kLightBlue);
  console.WriteLine("What security level do you want to exclude from the lists ?");
  console.WriteLine("Ex.  An answer of 250 will exclude 250 and above.");
  config.ExcludedSecurityLevel = AskSecurityLevel(console);

  console.SetColour(colour::kLightGreen);
  console.WriteLine("The Following Generate ASCII,ANSI and RIP Bulletins");
  const UtilityConfig defaults = DefaultUtilityConfig();
  for (const NameQuestion& name : kNameQuestions) {
    const std::string& defaultName = defaults.*name.Setting;
    console.WriteLine(name.Question);
    config.*name.Setting = AskBaseName(console, defaultName);
  }

  console.ClearScreen();
  console.SetColour(colour::kLightCyan);
  console.WriteLine("Now you must choose the foreground and background colors");
  console.WriteLine("that will be used in your bulletins.");
  console.WriteLine();
  console.WriteLine("These are the standard Pipe Colors.");
  console.WriteLine("When selecting, do not inclue the |.");
  console.WriteLine();

  console.SetColour(colour::kLightMagenta);
  console.WriteLine("(00-15) Foreground Colors");
  console.WriteLine();
  WriteColourTable(console, {{"00 Black", "01 Blue", "02 Green"},
                             {"03 Cyan", "04 Red", "05 Purple"},
                             {"06 Brown", "07 Grey", "08 Dark Grey"},
                             {"09 Bright Blue", "10 Bright Green", "11 Bright Cyan"},
                             {"12 Bright Red", "13 Bright Purple", "14 Yellow"},
                             {"15 Bright White"}});
  console.WriteLine();
  console.SetColour(colour::kLightBlue);
  config.ForegroundColour = AskColour(console, "What color do you wish to use in the foreground > ",
                                      kForegroundColours, colour::kLightBlue);
  console.WriteLine();

  console.SetColour(colour::kLightMagenta);
  console.WriteLine("(16-23) Background Colors");
  console.WriteLine();
  WriteColourTable(console, {{"16 Black", "17 Blue", "18 Green"},
                             {"19 Cyan", "20 Red", "21 Purple"},
                             {"22 Brown", "23 White"}});
  console.WriteLine();
  console.SetColour(colour::kYellow);
  config.BackgroundColour = AskColour(console, "What color do you wish to use in the background > ",
                                      kBackgroundColours, colour::kYellow);

  // The previous VOSKET.CFG stays until the new one is complete, so an editor
  // stopped half-way leaves the settings as they were.
  SaveUtilityConfig(config);

  console.ClearScreen();
  console.SetColour(colour::kLightBlue);
  console.WriteLine("That's all I need!  Thanks for using Vosket!");
}

}  // namespace vosket
