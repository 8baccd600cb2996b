// The lists of command words kept beside the program, each checked against
// the driver's table of words, so that a new word left out of one of them
// fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "boardcheck/word_files.h"
#include "driver/help_screen.h"
#include "driver/word_table.h"
#include "support/memory_console.h"

namespace vosket {
namespace {

namespace fs = std::filesystem;

std::string SourceText(const fs::path& relative) {
  std::ifstream file(fs::path(VOSKET_SOURCE_DIR) / relative, std::ios::binary);
  EXPECT_TRUE(file) << relative;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

/// One word a SysOp can type: the word tests and the first words together.
struct Word {
  std::string_view Name;
  Match Kind;
  WordUse Use;
};

std::vector<Word> EveryWord() {
  std::vector<Word> words;
  std::set<std::string_view> seen;
  for (const WordTest& test : WordTests()) {
    if (seen.insert(test.Word).second) words.push_back({test.Word, test.Kind, test.Use});
  }
  for (const FirstWord& first : FirstWords()) {
    if (seen.insert(first.Word).second) words.push_back({first.Word, Match::Exact, first.Use});
  }
  return words;
}

/// The words of these uses, less the ones a list leaves out on purpose.
std::vector<Word> WordsFor(std::set<WordUse> uses, std::set<std::string_view> leftOut = {}) {
  std::vector<Word> words;
  for (const Word& word : EveryWord()) {
    if (uses.contains(word.Use) && !leftOut.contains(word.Name)) words.push_back(word);
  }
  return words;
}

/// How a C++ list writes the word: "M", or "FD:..." for a word with a parameter.
std::string Quoted(const Word& word) {
  return "\"" + std::string(word.Name) + (word.Kind == Match::Prefix ? ":" : "\"");
}

void ExpectQuotedIn(const fs::path& file, const std::vector<Word>& words) {
  const std::string text = SourceText(file);
  for (const Word& word : words) {
    EXPECT_NE(text.find(Quoted(word)), std::string::npos) << file << " leaves out " << word.Name;
  }
}

std::vector<std::string> Tokens(std::string_view line) {
  std::istringstream in{std::string(line)};
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

/// The line that begins with `start`, without it.
std::string LineAfter(const std::string& text, std::string_view start) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(start)) return line.substr(start.size());
  }
  ADD_FAILURE() << "no line begins with " << start;
  return {};
}

const std::set<WordUse> kUnattended = {WordUse::Unattended};

TEST(WordLists, TheFuzzHarnessRunsEveryWordButTheSetUps) {
  ExpectQuotedIn("fuzz/whole_program_fuzz.cc",
                 WordsFor({WordUse::Unattended, WordUse::Asks, WordUse::Help}));
}

TEST(WordLists, TheFaultWalkRunsEveryWordThatWrites) {
  ExpectQuotedIn("tests/fault_walk_test.cc",
                 WordsFor({WordUse::Unattended, WordUse::Asks, WordUse::SetUp}));
}

TEST(WordLists, TheReliabilityTestRunsEveryUnattendedWord) {
  ExpectQuotedIn("tests/reliability_program_test.cc", WordsFor(kUnattended));
}

TEST(WordLists, TheWholeRunTestRunsEveryUnattendedWord) {
  // The words side by side are compared with the same words one after another.
  ExpectQuotedIn("tests/whole_run_test.cc", WordsFor(kUnattended));
}

TEST(WordLists, TheExitStatusTestRunsEveryWord) {
  // A word that can fail has its failures there; a word that cannot, its run that did its work.
  ExpectQuotedIn("tests/exit_status_program_test.cc",
                 WordsFor({WordUse::Unattended, WordUse::Asks, WordUse::SetUp, WordUse::Help}));
}

TEST(WordLists, TheBenchmarkRunsEveryUnattendedWord) {
  const std::vector<std::string> chosen = Tokens(LineAfter(SourceText("bench/run"), "chosen=\""));
  for (const Word& word : WordsFor(kUnattended)) {
    const std::string name(word.Name);
    const bool listed = std::any_of(chosen.begin(), chosen.end(), [&](std::string token) {
      if (token.ends_with('"')) token.pop_back();
      return token == name;
    });
    EXPECT_TRUE(listed) << "bench/run leaves out " << name;
  }
}

TEST(WordLists, TheDemoShowsOnlyWordsOfTheTable) {
  // The list goes on over more than one line.
  const std::string text = SourceText("scripts/demo.sh");
  const std::size_t start = text.find("words=(") + 7;
  const std::string line = text.substr(start, text.find(')', start) - start);
  const std::vector<Word> words = EveryWord();
  for (std::string token : Tokens(line)) {
    if (token.front() == '\'') token = token.substr(1, token.size() - 2);
    const bool known = std::any_of(words.begin(), words.end(), [&](const Word& word) {
      return word.Kind == Match::Exact ? token == word.Name
                                       : token.starts_with(std::string(word.Name) + ":");
    });
    EXPECT_TRUE(known) << "scripts/demo.sh shows " << token << ", which is no command word";
  }
}

TEST(WordLists, TheReadmeTableNamesEveryWord) {
  // The first column of the table's rows, which begin with "| `".
  std::string named;
  std::istringstream in(SourceText("README.md"));
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("| `")) named += line.substr(0, line.find(" |", 2)) + "\n";
  }
  for (const Word& word : EveryWord()) {
    const std::string written =
        "`" + std::string(word.Name) + (word.Kind == Match::Prefix ? ":" : "`");
    EXPECT_NE(named.find(written), std::string::npos) << "README.md leaves out " << word.Name;
  }
}

TEST(WordLists, TheManualNamesEveryWord) {
  std::set<std::string> named;
  std::istringstream in(SourceText("doc/vosket.1"));
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(".B")) continue;
    for (const std::string& token : Tokens(line)) named.insert(token);
  }
  for (const Word& word : EveryWord()) {
    std::string written;
    // The manual writes a minus as \-.
    for (const char c : word.Name) written += c == '-' ? std::string("\\-") : std::string(1, c);
    if (word.Kind == Match::Prefix) written += ':';
    EXPECT_TRUE(named.contains(written)) << "doc/vosket.1 leaves out " << word.Name;
  }
}

TEST(WordLists, TheBoardCheckKnowsEveryWordThatUsesTheBoardsFiles) {
  // YD's files are all named by its parameter; the set-ups and the help
  // screen need none.
  for (const Word& word : WordsFor({WordUse::Unattended, WordUse::Asks}, {"YD"})) {
    EXPECT_FALSE(FilesOfWord(word.Name).empty()) << "the board check does not know " << word.Name;
  }
  std::vector<std::string_view> parameterless;
  for (const WordTest& test : WordTests()) {
    if (test.Use == WordUse::Unattended && !test.NeedsParameter()) {
      parameterless.push_back(test.Word);
    }
  }
  const std::span<const std::string_view> checked = ParameterlessWords();
  EXPECT_EQ(std::set<std::string_view>(checked.begin(), checked.end()),
            std::set<std::string_view>(parameterless.begin(), parameterless.end()));
}

TEST(WordLists, TheHelpScreenShowsEveryWordButHAndFlcfg) {
  MemoryConsole console;
  ShowHelp(console);
  const std::string help = console.Transcript();
  for (const Word& word : EveryWord()) {
    if (word.Name == "H" || word.Name == "FLCFG") continue;
    std::string shown(word.Name);
    // USER- and USER+ are "USER -/+", PH- and PH+ are "PH -/+".
    if (shown.ends_with('-') || shown.ends_with('+'))
      shown = shown.substr(0, shown.size() - 1) + " -/+";
    if (word.Kind == Match::Prefix) shown += ':';
    EXPECT_NE(help.find(shown), std::string::npos) << "the help screen leaves out " << word.Name;
  }
}

}  // namespace
}  // namespace vosket
