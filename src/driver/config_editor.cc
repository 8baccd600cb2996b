#include "driver/config_editor.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "bbsdata/record_bytes.h"
#include "driver/program_name.h"
#include "platform/console.h"
#include "platform/files.h"

namespace vosket {

namespace {

/// The colour tables are set in columns of this many characters.
constexpr std::size_t kColumnWidth = 18;

struct NameQuestion {
  std::string_view Question;
  std::string_view Default;
};

constexpr NameQuestion kNameQuestions[] = {
    {"What is the name of the Top Message Posters Bulletin ?", "BULLET1"},
    {"What is the name of the Top Callers Bulletin ?", "BULLET2"},
    {"What is the name of the Top Downloaders (K) Bulletin ?", "BULLET3"},
    {"What is the name of the Top Downloaders (#) Bulletin ?", "BULLET4"},
    {"What is the name of the Top Uploaders (K) Bulletin ?", "BULLET5"},
    {"What is the name of the Top Uploaders (#) Bulletin ?", "BULLET6"},
    {"What is the name of the last 15 Calls/Day Graph ?", "BULLET7"},
    {"What is the name of the last 15 Usage/Day Graph ?", "BULLET8"},
    {"What is the name of the Phone Numbers Graph ?", "BULLET9"},
    {"What is the name of the Male/Female Bulletin ?", "BULLETA"},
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

void AddLine(std::string& file, std::string_view line) {
  file += line;
  file += "\r\n";
}

}  // namespace

void RunConfigEditor(Console& console) {
  std::string file;

  console.ClearScreen();
  console.SetColour(colour::kYellow);
  console.WriteLine("Configuration Program for " + std::string(kProgramName) + " ");
  console.SetColour(colour::kLightBlue);
  console.WriteLine(std::string(60, '\xCD'));

  console.SetColour(colour::kWhite);
  console.WriteLine("Do you want the Korvanta Pause (%PA) at the bottom of each Bulletin");
  std::string pause;
  do {
    console.Write("Y/N ? ");
    pause = UpperCase(console.ReadLine());
  } while (pause != "Y" && pause != "N");
  AddLine(file, pause);

  console.SetColour(colour::kLightBlue);
  console.WriteLine("What security level do you want to exclude from the lists ?");
  console.WriteLine("Ex.  An answer of 250 will exclude 250 and above.");
  console.Write("Sec Level ? ");
  AddLine(file, console.ReadLine());

  console.SetColour(colour::kLightGreen);
  console.WriteLine("The Following Generate ASCII,ANSI and RIP Bulletins");
  for (const NameQuestion& name : kNameQuestions) {
    console.WriteLine(name.Question);
    console.Write("(" + std::string(name.Default) + ") ? ");
    const std::string answer = UpperCase(console.ReadLine());
    AddLine(file, answer.empty() ? name.Default : answer);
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
  console.Write("What color do you wish to use in the foreground > ");
  AddLine(file, console.ReadLine());
  console.WriteLine();

  console.SetColour(colour::kLightMagenta);
  console.WriteLine("(16-23) Background Colors");
  console.WriteLine();
  WriteColourTable(console, {{"16 Black", "17 Blue", "18 Green"},
                             {"19 Cyan", "20 Red", "21 Purple"},
                             {"22 Brown", "23 White"}});
  console.WriteLine();
  console.SetColour(colour::kYellow);
  console.Write("What color do you wish to use in the background > ");
  AddLine(file, console.ReadLine());

  // The previous VOSKET.CFG stays until the new one is complete, so an editor
  // stopped half-way leaves the settings as they were.
  ReplaceFile("VOSKET.CFG", file);

  console.ClearScreen();
  console.SetColour(colour::kLightBlue);
  console.WriteLine("That's all I need!  Thanks for using Vosket!");
}

}  // namespace vosket
