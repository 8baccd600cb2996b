#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/utility_config.h"
#include "boardcheck/word_files.h"
#include "platform/path_inspection.h"

namespace vosket {

/// How much a finding weighs in the verdict.
enum class Weight { Fine, Note, Problem };

/// One line of the check: a file (or folder) with what was found there, or
/// a finding that belongs to no file (a setting, a word).
struct CheckLine {
  std::string Role;
  std::string DosPath;
  std::string HostPath;
  std::string Finding;
  Weight Verdict = Weight::Fine;
};

/// A file or folder that the words of a run would meet.
struct CheckedFile {
  std::string Role;
  std::string DosPath;
  Access Use = Access::Read;
  bool Folder = false;
  std::size_t RecordSize = 0;
  std::size_t FewestRecords = 0;
  RecordTail Tail = RecordTail::NotRecords;
  /// What a missing file means when a run goes on without it (a note); empty
  /// when a missing file is a problem.
  std::string WhenMissing{};
};

/// What was found for `file` at the place `found` describes.
CheckLine Judge(const CheckedFile& file, const PathInspection& found);

/// Everything a run of `words` (all the words that need no parameter, and
/// what the board names for the others, when `words` is empty) would read
/// and write, each file once, in the order the words meet them.
std::vector<CheckLine> InspectBoard(const std::vector<std::string>& words);

}  // namespace vosket
