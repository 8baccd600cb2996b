#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "bbsdata/utility_config.h"
#include "words/top_fifteen.h"
#include "words/user_loader.h"
#include "words/user_table.h"

namespace vosket {

class Console;

/// What a word's handler tells the driver; a run in which any word did not
/// do its work ends with exit status 1, for cron and wrapper scripts.
enum class WordOutcome {
  /// The word did its work, or refused for a reason that is no fault (too
  /// few records for a ranking, too short a history for a graph).
  Done,
  /// The word could not do its work and has said why.
  Failed,
  /// The word's parameter was empty, so it did nothing of its own; the
  /// driver says what is missing.
  NoParameter,
};

/// What the driver holds for the whole run and hands to every word's tool.
/// The settings and directories are fixed once read; the words sort the one
/// UserTable in place, so the order one word leaves decides ties for the next.
struct WordContext {
  Console& Screen;
  const UtilityConfig& Config;
  /// As KORVANTA.DAT stores them, each with its trailing backslash.
  const std::string& DataDirectory;
  const std::string& BulletinDirectory;
  const std::string& BbsName;
  /// Records in USERS.DAT, whatever the table later left out.
  std::size_t UserRecordCount;
  UserTable& Table;
  TopFifteenTable& Top;
  /// Called by a word of the user-table chain once it has taken its own copy
  /// of what it reads of the tables: the next word of the chain may then sort
  /// them while this one writes its files. Empty when the words run one
  /// after another.
  std::function<void()> HandOn = {};
  /// The run's one pass over USERS.DAT, for the words that read the file
  /// themselves; none where a word reads it all at its turn.
  const UserPass* Pass = nullptr;

  void HandOnTables() const {
    if (HandOn) HandOn();
  }
  /// The pass's scan of type Scan for this word, if the pass has one.
  template <typename Scan>
  [[nodiscard]] const Scan* PassedScan() const {
    return Pass == nullptr ? nullptr : Pass->Find<Scan>();
  }
};

}  // namespace vosket
