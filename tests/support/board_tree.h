#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace vosket::testing {

/// Every file under a directory by its relative path ("TEXT/BULLET1.ASC"),
/// with its bytes; a directory is an entry of its own ending in "/".
using BoardTree = std::map<std::string, std::string>;

/// Leaves out the files of `skipped` (relative paths), large ones the test checks otherwise.
BoardTree ReadTree(const std::filesystem::path& root, const std::set<std::string>& skipped = {});
/// Writes `tree` under `root`, which should be empty.
void WriteTree(const std::filesystem::path& root, const BoardTree& tree);

/// What is wrong with `now` as the state of a board after a run that was
/// stopped, given the board before the run (`before`) and after the same run
/// when nothing stops it (`after`): a file that is neither its old nor its new
/// version, a file of both that is missing, a file of neither (a temporary
/// left behind). One line per fault; empty when there is none.
std::string OldOrNewFaults(const BoardTree& before, const BoardTree& after, const BoardTree& now);

}  // namespace vosket::testing
