#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vosket::testing {

/// Every file under a directory by its relative path ("TEXT/BULLET1.ASC"),
/// with its bytes; a directory is an entry of its own ending in "/".
using BoardTree = std::map<std::string, std::string>;

/// Leaves out the files of `skipped` (relative paths), large ones the test checks otherwise.
BoardTree ReadTree(const std::filesystem::path& root, const std::set<std::string>& skipped = {});
/// Writes `tree` under `root`, which should be empty.
void WriteTree(const std::filesystem::path& root, const BoardTree& tree);

/// True for a list file of the file base (.DIR, in any case), whose entries
/// FO and MOD change in place.
bool IsListFile(const std::string& path);
/// True when `now` and every one of `versions` (at least one) are of one size
/// and each 146-byte entry of `now` is that entry of one of the versions.
bool EachEntryOneOf(const std::string& now, const std::vector<std::string>& versions);

/// What is wrong with `now` as the state of a board after a run that was
/// stopped, given the board before the run (`before`) and after the same run
/// when nothing stops it (`after`): a file that is neither its old nor its new
/// version, a file of both that is missing, a file of neither (a temporary
/// left behind). A list file of the file base (.DIR), which FO and MOD change
/// in place entry by entry, may hold each of its entries old or new. One line
/// per fault; empty when there is none.
std::string OldOrNewFaults(const BoardTree& before, const BoardTree& after, const BoardTree& now);

}  // namespace vosket::testing
