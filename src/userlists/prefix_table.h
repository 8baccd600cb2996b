#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "words/user_loader.h"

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

/// NUMS's users, records 2 to the last of USERS.DAT that are not deleted:
/// each one's prefix, in record order, for the lines of NUMS.CFG, which is
/// read at NUMS's turn, to count.
class PrefixScan final : public UserScan {
 public:
  /// Each user's prefix, its three bytes as one number, the first the highest.
  [[nodiscard]] const std::vector<std::uint32_t>& Prefixes() const { return prefixes_; }

  [[nodiscard]] std::size_t FirstRecord() const override { return 2; }
  void StartParts(std::size_t parts, std::size_t first, std::size_t end) override;
  void Take(std::size_t part, std::size_t number, const UserRecord& user) override;
  void JoinParts() override;

 private:
  std::vector<std::vector<std::uint32_t>> parts_;
  std::vector<std::uint32_t> prefixes_;
};

/// Adds the users of `prefixes` (PrefixScan's) to Users and to the
/// PrefixCount of every line that equals their prefix (a prefix listed twice
/// counts on both lines).
void CountPrefixes(PrefixTable& table, std::span<const std::uint32_t> prefixes);
/// Counts the users of the whole of USERS.DAT into the table, anew. A file
/// without record 1 is RunError 100.
void CountPrefixes(PrefixTable& table, RecordFile& users);
/// The same, with the prefixes `passed` holds, as the run's pass read them,
/// and those of the users added since; where the pass has none, of the whole
/// file.
void CountPrefixes(PrefixTable& table, RecordFile& users, const PrefixScan* passed);

}  // namespace vosket
