#include "demo_userlists.h"

#include <string>

#include "platform/files/files.h"

namespace vosket {

void WriteDemoPrefixList(std::string_view path) {
  // The exchanges of the demo callers' numbers (503-224-..., 541-344-...),
  // with one prefix of Beaverton's that no caller has, a prefix written with
  // a trailing blank that can never match, and callers from Washington and
  // elsewhere in Oregon left to "Not Found".
  constexpr std::string_view kLines[] = {
      "555", "*Riverton", "224", "*Portland",           "644", "641", "*Beaverton", "362", "*Salem",
      "344", "482 ",      "482", "*Eugene and Ashland",
  };
  std::string bytes;
  for (const std::string_view line : kLines) {
    bytes += line;
    bytes += "\r\n";
  }
  ReplaceFile(path, bytes);
}

}  // namespace vosket
