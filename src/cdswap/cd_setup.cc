#include "cdswap/cd_setup.h"

#include <string>

#include "platform/console.h"
#include "platform/files.h"

namespace vosket {

void RunCdSetup(Console& console) {
  console.ClearScreen();
  console.SetColour(colour::kLightCyan);
  console.Write("Please enter the CD ROM Drive Letter ( NO : ) > ");
  const std::string drive = console.ReadLine();
  console.SetColour(colour::kYellow);
  console.Write("What Bulletin Name do you wish to give this > ");
  const std::string name = console.ReadLine();

  // The previous CDCFG.VSK stays until both answers are in and written.
  ReplaceFile("CDCFG.VSK", drive + "\r\n" + name + "\r\n");

  console.SetColour(colour::kLightRed);
  console.WriteLine("That is all I need!  Thanks!");
}

}  // namespace vosket
