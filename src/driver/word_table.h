#pragma once

#include <span>
#include <string_view>

namespace vosket {

class Console;
struct WordContext;
enum class WordOutcome;

/// How a parameter meets a word: equal to it, or beginning with it.
enum class Match { Exact, Prefix };

/// What a word is for; the lists kept beside the program (the tests, the
/// fuzz harness, the benchmark, the demo, the manual) are checked against it.
enum class WordUse {
  /// Reads the board and writes its files without asking: a word for cron.
  Unattended,
  /// Asks the SysOp at the console while it changes the board (MOD).
  Asks,
  /// Asks its questions at the console and writes its settings.
  SetUp,
  /// Shows the help screen.
  Help,
};

/// What a word shares with other words, which decides which words may run at
/// the same time. Words of one chain run one after another, in their order,
/// each after the one before it has handed the chain on (once it has sorted
/// the user table) or has put its files in place; a word alone runs when
/// every word before it has ended and been put in place, and no word after
/// it starts before it has. No word reads what another word writes but
/// through these: a word runs ahead only where nothing it reads, folders
/// included, is written by an earlier word of the run (FO, whose download
/// folders may hold bulletins, runs alone).
enum class Shares {
  /// Nothing another word writes: runs beside any word.
  Nothing,
  /// The user table and the top-fifteen table: each sort starts from the
  /// order the word before it left.
  UserTable,
  /// The history graphs: PG1 and PG2 write the same files.
  HistoryGraphs,
  /// Writes records in place, changes the current directory or asks
  /// questions.
  Everything,
};

using WordHandler = WordOutcome (*)(WordContext& context, std::string_view word);

/// One test every parameter goes through. The handler is the family's entry
/// point, declared in the family's entry header (src/ranked/ranked.h, ...).
struct WordTest {
  int Order;
  Match Kind;
  std::string_view Word;
  WordHandler Handler;
  Shares Touches;
  WordUse Use = WordUse::Unattended;
  /// A prefix word as the help screen shows it with its parameter; empty
  /// for a word that takes none.
  std::string_view WithParameter = {};

  [[nodiscard]] constexpr bool NeedsParameter() const { return !WithParameter.empty(); }
};

/// The word tests in the order every parameter goes through them.
std::span<const WordTest> WordTests();

/// A word that runs only as the first parameter, alone and also without
/// VOSKET.CFG; it ends the run.
struct FirstWord {
  std::string_view Word;
  void (*Run)(Console& console);
  WordUse Use;
};

/// FLCFG, H and CFG, as the first word.
std::span<const FirstWord> FirstWords();

}  // namespace vosket
