#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vosket {

class RecordFile;
class TextReader;
struct UserRecord;

/// NUMS.CFG, the SysOp's list of phone prefixes grouped into towns, with the
/// users counted on each line.
struct PrefixTable {
  /// The table holds the file's first 50 lines; the rest are left out.
  static constexpr std::size_t kMaxLines = 50;

  struct Line {
    /// As read, at most 255 characters: "555", or "*North" closing a group.
    std::string Text;
    /// Users whose prefix equals the whole line.
    std::int64_t PrefixCount = 0;

    /// A TotalLine ("*" and the group's name); every other line, the empty
    /// one included, is a PrefixLine.
    [[nodiscard]] bool IsTotalLine() const { return !Text.empty() && Text.front() == '*'; }
  };

  std::vector<Line> Lines;
  /// Lines of the file after the 50th.
  std::size_t IgnoredLines = 0;
  /// Records counted (not deleted), matched or not.
  std::int64_t Users = 0;

  [[nodiscard]] std::size_t PrefixLines() const;
  [[nodiscard]] std::size_t TotalLines() const;
};

/// Reads NUMS.CFG to its end: its first 50 lines into the table, the others counted.
PrefixTable ReadPrefixTable(TextReader& file);

/// A user's prefix: characters 5 to 7 of Phone, the raw bytes at record
/// offsets 100 to 102 whatever the stored length.
std::string UserPrefix(const UserRecord& record);

/// Counts records 2 to the last of USERS.DAT that are not deleted into Users
/// and into the PrefixCount of every line that equals their prefix (a prefix
/// listed twice counts on both lines). A file without record 1 is RunError 100.
void CountPrefixes(PrefixTable& table, RecordFile& users);

}  // namespace vosket
