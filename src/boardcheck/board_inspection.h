#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/utility_config.h"
#include "boardcheck/word_files.h"
#include "platform/paths/path_inspection.h"

namespace vosket {

/// How much a finding weighs in the verdict: a problem is what makes the run
/// fail (exit status 1 or a runtime error); a note says what a run will do
/// without failing, however surprising.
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
  /// What a run does without failing when the file is missing (the whole
  /// finding, a note), or, for a folder, when it is missing, no folder or
  /// cannot be listed (what follows the state found). Empty when that makes
  /// the run fail.
  std::string WhenMissing{};
};

/// What was found for `file` at the place `found` describes.
CheckLine Judge(const CheckedFile& file, const PathInspection& found);

/// The line a run writes for a parameter it carries out no word for, which
/// makes it end with 1 ("Unknown word ignored: FOO"); none for a word it
/// carries out. The driver's own rule, handed to the check.
using WordRefusal = std::function<std::optional<std::string>(std::string_view parameter)>;

/// Everything a run of `words` (all the words that need no parameter, and
/// what the board names for the others, when `words` is empty) would read
/// and write, each file once, in the order the words meet them, with what
/// the run would refuse or do of its own accord.
std::vector<CheckLine> InspectBoard(const std::vector<std::string>& words,
                                    const WordRefusal& notCarriedOut);

}  // namespace vosket
