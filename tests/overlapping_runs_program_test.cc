// Two runs of the program started on one board at the same time, again and
// again: each must do its work, and every file afterwards must be one that
// the runs, one after the other in either order, would have left, so that
// nothing either of them wrote is lost. A list, whose entries FO and MOD
// change in place, and MOD's copy of it may hold each entry as either order
// left it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "demo_bbs.h"
#include "program_run.h"
#include "support/board_tree.h"
#include "support/temp_directory.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

struct WordsRun {
  std::vector<std::string> Words;
  /// The answers to its questions, one a line.
  std::string Input{};
};

struct OverlappingPair {
  std::string_view Name;
  WordsRun First;
  WordsRun Second;
};

const OverlappingPair kPairs[] = {
    {"FilesOnlineOfTwoConferences", {{"FO:A"}}, {{"FO:B"}}},
    {"FilesOnlineTwice", {{"FO:A"}}, {{"FO:A"}}},
    {"DescriptionUpdateAndFilesOnline", {{"MOD:MODS"}, "R\nE\nTrance\nN\n"}, {{"FO:A"}}},
    {"BulletinsTwice", {{"M", "C", "USERS"}}, {{"M", "C", "USERS"}}},
};

void PrintTo(const OverlappingPair& pair, std::ostream* out) { *out << pair.Name; }

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// The shell command that runs `run` in the background, its exit code going to `rc`.
std::string Background(const WordsRun& run, const fs::path& input, const fs::path& rc) {
  std::string command = "(env -i PATH=/usr/bin:/bin TZ=UTC SOURCE_DATE_EPOCH=1741305600";
  for (const std::string& word : ProgramStart(kVosketBinary)) command += " " + Quoted(word);
  for (const std::string& word : run.Words) command += " " + Quoted(word);
  command +=
      " <" + Quoted(input.string()) + " >/dev/null 2>&1; echo $? >" + Quoted(rc.string()) + ") &\n";
  return command;
}

/// Runs the runs on the board at `root` together; their exit codes.
std::vector<int> RunTogether(const fs::path& root, const std::vector<WordsRun>& runs) {
  const TempDirectory capture;
  std::string command = "cd " + Quoted(root.string()) + " || exit 1\n";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::string name = std::to_string(i);
    capture.WriteFile("in" + name, runs[i].Input);
    command += Background(runs[i], capture.Path() / ("in" + name), capture.Path() / ("rc" + name));
  }
  command += "wait\n";
  if (std::system(command.c_str()) == -1) throw std::runtime_error("cannot start a shell");
  std::vector<int> codes;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    codes.push_back(std::stoi(capture.ReadFile("rc" + std::to_string(i)).value_or("-1")));
  }
  return codes;
}

/// The board after `runs`, one after the other, on a fresh copy of `board`.
BoardTree AfterInTurn(const BoardTree& board, const std::vector<WordsRun>& runs) {
  const TempDirectory dir;
  WriteTree(dir.Path(), board);
  for (const WordsRun& run : runs) {
    EXPECT_EQ(RunTogether(dir.Path(), {run}), std::vector<int>{0});
  }
  return ReadTree(dir.Path());
}

class OverlappingRuns : public ::testing::TestWithParam<OverlappingPair> {};

/// True for the backup MOD makes of a list: a copy of the list as MOD found it.
bool IsListBackup(const std::string& path) { return path.ends_with(".VSK"); }

TEST_P(OverlappingRuns, EveryFileIsOneThatTheRunsInTurnWouldHaveLeft) {
  const DemoBbs demo;
  const BoardTree initial = ReadTree(demo.Root());
  const WordsRun& first = GetParam().First;
  const WordsRun& second = GetParam().Second;
  // The versions each file may legally have: none stands for a missing file.
  std::map<std::string, std::vector<std::optional<std::string>>> legal;
  const BoardTree outcomes[] = {AfterInTurn(initial, {first, second}),
                                AfterInTurn(initial, {second, first})};
  for (const BoardTree& outcome : outcomes) {
    for (const auto& [path, bytes] : outcome) legal[path];
  }
  for (auto& [path, versions] : legal) {
    for (const BoardTree& outcome : outcomes) {
      const auto found = outcome.find(path);
      versions.push_back(found == outcome.end() ? std::nullopt : std::optional(found->second));
    }
  }

  constexpr int kRounds = 40;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  for (int round = 0; round < kRounds && std::chrono::steady_clock::now() < deadline; ++round) {
    const TempDirectory dir;
    WriteTree(dir.Path(), initial);
    const std::vector<int> codes = RunTogether(dir.Path(), {first, second});
    // Neither run stops for the other: no list takes a temporary's name.
    for (const int code : codes) EXPECT_EQ(code, 0) << "round " << round;
    const BoardTree now = ReadTree(dir.Path());
    for (const auto& [path, bytes] : now) {
      const auto versions = legal.find(path);
      bool isLegal = versions != legal.end() &&
                     std::find(versions->second.begin(), versions->second.end(), bytes) !=
                         versions->second.end();
      if (!isLegal && versions != legal.end() && (IsListFile(path) || IsListBackup(path))) {
        std::vector<std::string> whole;
        for (const std::optional<std::string>& version : versions->second) {
          if (version) whole.push_back(*version);
        }
        isLegal = whole.size() == versions->second.size() && EachEntryOneOf(bytes, whole);
      }
      EXPECT_TRUE(isLegal) << "round " << round << ": " << path
                           << " is no version the runs in turn would leave";
    }
    for (const auto& [path, versions] : legal) {
      EXPECT_TRUE(now.contains(path) ||
                  std::find(versions.begin(), versions.end(), std::nullopt) != versions.end())
          << "round " << round << ": " << path << " is missing";
    }
    if (::testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, OverlappingRuns, ::testing::ValuesIn(kPairs),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
}  // namespace vosket::testing
