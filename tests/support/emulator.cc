#include "support/emulator.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "support/temp_directory.h"

namespace vosket::testing {

namespace {

#ifdef VOSKET_EMULATOR
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = std::min(text.find(' ', begin), text.size());
    if (end > begin) words.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return words;
}
#endif

}  // namespace

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

const std::vector<std::string>& EmulatorWords() {
#ifdef VOSKET_EMULATOR
  // The emulator's words, separated by spaces.
  static const std::vector<std::string> kWords = SplitWords(VOSKET_EMULATOR);
#else
  static const std::vector<std::string> kWords;
#endif
  return kWords;
}

std::filesystem::path ShellCommandFor(const std::filesystem::path& binary) {
  if (!UnderEmulation()) return binary;
  // One directory per binary, so that each script has the binary's own name.
  static const TempDirectory kScripts;
  const std::filesystem::path directory =
      kScripts.Path() / std::to_string(std::hash<std::string>{}(binary.string()));
  std::filesystem::path script = directory / binary.filename();
  if (std::filesystem::exists(script)) return script;
  std::string text = "#!/bin/sh\nexec";
  for (const std::string& word : EmulatorWords()) text += " " + ShellQuoted(word);
  text += " " + ShellQuoted(binary.string()) + " \"$@\"\n";
  std::filesystem::create_directories(directory);
  std::ofstream out(script, std::ios::binary);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + script.string());
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

}  // namespace vosket::testing
