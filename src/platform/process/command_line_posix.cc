#include "platform/process/command_line.h"
#include "text/cp437.h"

namespace vosket {

std::vector<std::string> CommandLineWords(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.push_back(Utf8ToCp437(argv[i]));
  return words;
}

}  // namespace vosket
