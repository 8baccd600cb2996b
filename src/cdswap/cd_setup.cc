#include "cdswap/cd_setup.h"

#include <string>
#include <string_view>

#include "bbsdata/utility_config.h"
#include "platform/console/console.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

/// CDS changes to this letter's root: one letter, as typed, in either case.
bool IsDriveLetter(std::string_view answer) {
  return answer.size() == 1 &&
         ((answer[0] >= 'A' && answer[0] <= 'Z') || (answer[0] >= 'a' && answer[0] <= 'z'));
}

/// CDS publishes under this name in the swap directory, so it must be a name
/// that a run may give a bulletin; an empty answer names nothing.
bool IsPublishedName(std::string_view answer) {
  return !answer.empty() && RefusedBaseName(answer) == BaseNameRefusal::None;
}

/// Asks until `accepted` takes the answer, after a red line saying what it
/// takes; the answer is kept as typed.
template <typename Accepted>
std::string Ask(Console& console, int colour, std::string_view prompt, Accepted accepted,
                std::string_view againLine) {
  while (true) {
    console.SetColour(colour);
    console.Write(prompt);
    std::string answer = console.ReadLine();
    if (accepted(answer)) return answer;
    console.SetColour(colour::kRed);
    console.WriteLine(againLine);
  }
}

}  // namespace

void RunCdSetup(Console& console) {
  console.ClearScreen();
  const std::string drive =
      Ask(console, colour::kLightCyan, "Please enter the CD ROM Drive Letter ( NO : ) > ",
          IsDriveLetter, "Please enter the drive's letter alone, A to Z, without the colon!");
  const std::string name = Ask(
      console, colour::kYellow, "What Bulletin Name do you wish to give this > ", IsPublishedName,
      "Please enter a name such as CDROM: no blanks, dots, drive or device names!");

  // The previous CDCFG.VSK stays until both answers are in and written.
  ReplaceFile("CDCFG.VSK", drive + "\r\n" + name + "\r\n");

  console.SetColour(colour::kLightRed);
  console.WriteLine("That is all I need!  Thanks!");
}

}  // namespace vosket
