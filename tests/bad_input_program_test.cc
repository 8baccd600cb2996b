// The bad-input matrix: every file Vosket reads, damaged in each of the ways
// a disk, a crash or a hand edit damages files, read by the word that reads
// it on the demo board. Each case has its outcome, and the run changes
// nothing but what that word writes. The README's reliability section shows
// the same table; the test checks that it does.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "demo_bbs.h"
#include "support/board_tree.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

enum class Damage {
  Missing,
  Empty,
  OneByteShort,
  OneByteOver,
  LengthBytes255,
  AllBytesFF,
  Directory,
  Unreadable
};
constexpr std::array kDamages = {Damage::Missing,     Damage::Empty,          Damage::OneByteShort,
                                 Damage::OneByteOver, Damage::LengthBytes255, Damage::AllBytesFF,
                                 Damage::Directory,   Damage::Unreadable};

std::string_view DamageName(Damage damage) {
  constexpr std::string_view kNames[] = {
      "missing",          "empty",          "one byte short", "one byte over",
      "length bytes 255", "all bytes 0xFF", "a directory",    "unreadable"};
  return kNames[static_cast<std::size_t>(damage)];
}

enum class Kind {
  Runs,           // the word does its work
  Message,        // the word's own message, the run goes on and ends with exit code 1
  Error,          // "Runtime error N at ..." and exit code N
  NotApplicable,  // a text file has no length bytes, a record without strings neither
};

struct Outcome {
  Kind What;
  int Code = 0;
  /// The start of the error line, or a text the console shows.
  std::string_view Shows = {};
  /// The damaged file names the output, which is written there.
  bool WritesWhereItSays = false;
};

constexpr Outcome Runs() { return {Kind::Runs}; }
constexpr Outcome RunsWritingWhereItSays() { return {Kind::Runs, 0, {}, true}; }
constexpr Outcome Message(std::string_view text) { return {Kind::Message, 0, text}; }
constexpr Outcome Error(int code, std::string_view start) { return {Kind::Error, code, start}; }
constexpr Outcome NotApplicable() { return {Kind::NotApplicable}; }

struct InputFile {
  std::string_view Path;  // on the demo board
  std::string_view Word;  // the word that reads it
  /// The record size; 0 for a text file.
  std::size_t RecordSize;
  /// The offsets of the strings' length bytes in a record.
  std::vector<std::size_t> LengthBytes;
  /// One outcome for each damage, in the order of kDamages.
  std::array<Outcome, kDamages.size()> Outcomes;
  /// "NAME=value" settings of the run; "{BBS}" stands for the board's directory.
  std::vector<std::string> Environment = {};
  /// The answers to the word's questions.
  std::optional<std::string> Input = std::nullopt;
};

/// The CD in drive D: is the demo board's CD folder, labelled PHOTOS.
const std::vector<std::string> kCdDrive = {"VOSKET_DRIVE_D={BBS}/CD", "VOSKET_LABEL_D=PHOTOS"};

const InputFile kInputFiles[] = {
    {"KORVANTA.DAT",
     "M",
     9471,
     {0, 41, 0x171},
     {Error(2, "Runtime error 2 at opening KORVANTA.DAT"),
      Error(100, "Runtime error 100 at reading KORVANTA.DAT"),
      Error(100, "Runtime error 100 at reading KORVANTA.DAT"), Runs(),
      Error(3, "Runtime error 3 at opening DATA\\ (the path holds a NUL character)"),
      Error(2, "Runtime error 2 at opening \xFF\xFF\xFF"),
      Error(5, "Runtime error 5 at opening KORVANTA.DAT"),
      Error(5, "Runtime error 5 at opening KORVANTA.DAT")}},
    {"VOSKET.CFG",
     "M",
     0,
     {},
     {Message("Configuration File Not Found!"),
      // No bulletin names: the run stops before any bulletin is written.
      Error(3, "Runtime error 3 at reading VOSKET.CFG line 3 (\"\" is empty)"), Runs(), Runs(),
      NotApplicable(), Error(3, "Runtime error 3 at reading VOSKET.CFG line 3 (\"\" is empty)"),
      Error(5, "Runtime error 5 at opening VOSKET.CFG"),
      Error(5, "Runtime error 5 at opening VOSKET.CFG")}},
    {"DATA/USERS.DAT",
     "M",
     1567,
     {0, 37, 95, 108, 126, 135, 166, 197},
     {Error(2, "Runtime error 2 at opening DATA\\USERS.DAT"),
      Error(100, "Runtime error 100 at reading DATA\\USERS.DAT"), Runs(), Runs(), Runs(), Runs(),
      Error(5, "Runtime error 5 at opening DATA\\USERS.DAT"),
      Error(5, "Runtime error 5 at opening DATA\\USERS.DAT")}},
    {"DATA/HISTORY.DAT",
     "CG",
     45,
     {0},
     {Error(2, "Runtime error 2 at opening DATA\\HISTORY.DAT"), Runs(), Runs(), Runs(), Runs(),
      Runs(), Error(5, "Runtime error 5 at opening DATA\\HISTORY.DAT"),
      Error(5, "Runtime error 5 at opening DATA\\HISTORY.DAT")}},
    {"DATA/LASTON.DAT",
     "FD:FD\\LASTCALL.FD",
     92,
     {4, 80},
     {Error(2, "Runtime error 2 at opening DATA\\LASTON.DAT"),
      Error(100, "Runtime error 100 at reading DATA\\LASTON.DAT"),
      Error(100, "Runtime error 100 at reading DATA\\LASTON.DAT"), Runs(), Runs(), Runs(),
      Error(5, "Runtime error 5 at opening DATA\\LASTON.DAT"),
      Error(5, "Runtime error 5 at opening DATA\\LASTON.DAT")}},
    {"FD/LASTCALL.FD",
     "FD:FD\\LASTCALL.FD",
     84,
     {0, 31},
     {Message("Cannot find FD\\LASTCALL.FD"),
      Error(100, "Runtime error 100 at reading FD\\LASTCALL.FD"),
      Error(100, "Runtime error 100 at reading FD\\LASTCALL.FD"), Runs(), Runs(), Runs(),
      Error(5, "Runtime error 5 at opening FD\\LASTCALL.FD"),
      Error(5, "Runtime error 5 at opening FD\\LASTCALL.FD")}},
    {"FD/FD.LOG",
     "YD:FD\\FD.LOG-YESTRDAY",
     224,
     {},
     {Message("Cannot find FD\\FD.LOG"), Error(100, "Runtime error 100 at reading FD\\FD.LOG"),
      Error(100, "Runtime error 100 at reading FD\\FD.LOG"), Runs(), NotApplicable(), Runs(),
      Error(5, "Runtime error 5 at opening FD\\FD.LOG"),
      Error(5, "Runtime error 5 at opening FD\\FD.LOG")}},
    {"SM.TXT",
     "SM:5,3",
     0,
     {},
     {Message("SM.TXT not Found!"), Message("You have requested a line not in SM.TXT!"), Runs(),
      Runs(), NotApplicable(), Message("You have requested a line not in SM.TXT!"),
      Error(5, "Runtime error 5 at opening SM.TXT"),
      Error(5, "Runtime error 5 at opening SM.TXT")}},
    {"DATA/SHORTMSG.DAT",
     "SM:5,3",
     163,
     {0},
     {Error(2, "Runtime error 2 at opening DATA\\shortmsg.dat"), Runs(), Runs(), Runs(), Runs(),
      Runs(), Error(5, "Runtime error 5 at opening DATA\\shortmsg.dat"),
      Error(5, "Runtime error 5 at opening DATA\\shortmsg.dat")}},
    {"CDCFG.VSK",
     "CDS",
     0,
     {},
     {Message("CD Swapper Configuration file not found!"),
      // No bulletin name: the run stops before CDS changes to the drive.
      Error(3, "Runtime error 3 at reading CDCFG.VSK line 2 (\"\" is empty)"), Runs(), Runs(),
      NotApplicable(), Error(3, "Runtime error 3 at reading CDCFG.VSK line 2 (\"\" is empty)"),
      Error(5, "Runtime error 5 at opening CDCFG.VSK"),
      Error(5, "Runtime error 5 at opening CDCFG.VSK")},
     kCdDrive},
    {"DATA/FBASES.DAT",
     "FO:A",
     237,
     {0, 41, 54, 164},
     {Error(2, "Runtime error 2 at opening DATA\\FBASES.DAT"), Runs(),
      Error(100, "Runtime error 100 at reading DATA\\FBASES.DAT"),
      Error(100, "Runtime error 100 at reading DATA\\FBASES.DAT"), Runs(), Runs(),
      Error(5, "Runtime error 5 at opening DATA\\FBASES.DAT"),
      Error(5, "Runtime error 5 at opening DATA\\FBASES.DAT")}},
    {"DATA/UTILS.DIR",
     "FO:A",
     146,
     {0, 13},
     {Runs(), Runs(), Error(100, "Runtime error 100 at reading DATA\\UTILS.DIR"),
      Error(100, "Runtime error 100 at reading DATA\\UTILS.DIR"), Runs(), Runs(),
      Error(5, "Runtime error 5 at opening DATA\\UTILS.DIR"),
      Error(5, "Runtime error 5 at opening DATA\\UTILS.DIR")}},
    {"DATA/EXTENDED.DAT",
     "FL:ALLFILE.CFG",
     204,
     {0, 51, 102, 153},
     {Error(2, "Runtime error 2 at opening DATA\\EXTENDED.DAT"),
      Error(100, "Runtime error 100 at reading DATA\\EXTENDED.DAT"),
      Error(100, "Runtime error 100 at reading DATA\\EXTENDED.DAT"), Runs(), Runs(), Runs(),
      Error(5, "Runtime error 5 at opening DATA\\EXTENDED.DAT"),
      Error(5, "Runtime error 5 at opening DATA\\EXTENDED.DAT")}},
    {"ALLFILE.CFG",
     "FL:ALLFILE.CFG",
     0,
     {},
     {Message("ALLFILE.CFG does not exist!"),
      Error(5, "Runtime error 5 at creating (an empty file name)"), Runs(), Runs(), NotApplicable(),
      RunsWritingWhereItSays(), Error(5, "Runtime error 5 at opening ALLFILE.CFG"),
      Error(5, "Runtime error 5 at opening ALLFILE.CFG")}},
    {"FILES/MODS/techno.mod",
     "MOD:MODS",
     0,
     {},
     {Runs(), Error(100, "Runtime error 100 at reading FILES\\MODS\\TECHNO  .MOD"), Runs(), Runs(),
      NotApplicable(), Runs(), Error(5, "Runtime error 5 at opening FILES\\MODS\\TECHNO  .MOD"),
      Error(5, "Runtime error 5 at opening FILES\\MODS\\TECHNO  .MOD")},
     {},
     "R\nR\nR\nR\n"},
    {"NUMS.CFG",
     "NUMS",
     0,
     {},
     {Message("Cannot Find NUMS.CFG...."), Runs(), Runs(), Runs(), NotApplicable(), Runs(),
      Error(5, "Runtime error 5 at opening NUMS.CFG"),
      Error(5, "Runtime error 5 at opening NUMS.CFG")}},
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

/// Damages the file; false when the damage does not apply to it.
bool Apply(Damage damage, const InputFile& input, const fs::path& path) {
  std::string bytes = ReadBytes(path);
  switch (damage) {
    case Damage::Missing:
      fs::remove(path);
      return true;
    case Damage::Empty:
      WriteBytes(path, "");
      return true;
    case Damage::OneByteShort:
      bytes.pop_back();
      WriteBytes(path, bytes);
      return true;
    case Damage::OneByteOver:
      WriteBytes(path, bytes + (input.RecordSize == 0 ? "x" : "\x01"));
      return true;
    case Damage::LengthBytes255:
      if (input.LengthBytes.empty()) return false;
      for (std::size_t record = 0; record + input.RecordSize <= bytes.size();
           record += input.RecordSize) {
        for (const std::size_t offset : input.LengthBytes) bytes[record + offset] = '\xFF';
      }
      WriteBytes(path, bytes);
      return true;
    case Damage::AllBytesFF:
      WriteBytes(path, std::string(bytes.size(), '\xFF'));
      return true;
    case Damage::Directory:
      fs::remove(path);
      fs::create_directory(path);
      return true;
    case Damage::Unreadable:
      fs::permissions(path, fs::perms::none);
      return true;
  }
  return false;
}

/// The run of the file's word on `bbs`.
ProgramCall CallFor(const InputFile& input, const DemoBbs& bbs) {
  ProgramCall call{.Words = {std::string(input.Word)}, .Input = input.Input};
  for (std::string setting : input.Environment) {
    if (const std::size_t at = setting.find("{BBS}"); at != std::string::npos) {
      setting.replace(at, 5, bbs.Root().string());
    }
    call.Environment.push_back(setting);
  }
  return call;
}

/// The files a clean run of the file's word writes on the demo board.
std::set<std::string> Outputs(const InputFile& input) {
  const DemoBbs bbs;
  const BoardTree before = ReadTree(bbs.Root());
  EXPECT_EQ(bbs.Run(CallFor(input, bbs)).ExitCode, 0) << input.Word;
  std::set<std::string> written;
  for (const auto& [path, bytes] : ReadTree(bbs.Root())) {
    const auto old = before.find(path);
    if (old == before.end() || old->second != bytes) written.insert(path);
  }
  return written;
}

/// The README cell of an outcome.
std::string Cell(const Outcome& outcome) {
  switch (outcome.What) {
    case Kind::Runs:
      return "runs";
    case Kind::Message:
      return "message";
    case Kind::Error:
      return "error " + std::to_string(outcome.Code);
    case Kind::NotApplicable:
      return "-";
  }
  return "";
}

std::string ShownName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

/// The matrix as the README shows it.
std::string ReadmeTable() {
  std::string table = "| file | word |";
  for (const Damage damage : kDamages) table += " " + std::string(DamageName(damage)) + " |";
  table += "\n|---|---|";
  for (std::size_t i = 0; i < kDamages.size(); ++i) table += "---|";
  table += "\n";
  for (const InputFile& input : kInputFiles) {
    table += "| " + ShownName(input.Path) + " | `" + std::string(input.Word) + "` |";
    for (const Outcome& outcome : input.Outcomes) table += " " + Cell(outcome) + " |";
    table += "\n";
  }
  return table;
}

void PrintTo(const InputFile& input, std::ostream* out) { *out << input.Path; }

// One row of the table each, so that the rows can run side by side.
class BadInputMatrix : public ::testing::TestWithParam<InputFile> {};

TEST_P(BadInputMatrix, EveryDamagedFileHasItsOutcomeAndChangesNothingElse) {
  const AnotherUser anotherUser;
  if (!anotherUser.Unavailable().empty()) {
    RecordProperty("UnreadableLeftOut", anotherUser.Unavailable());
    std::cout << "The unreadable file is left out: " << anotherUser.Unavailable() << "\n";
  }
  {
    const InputFile& input = GetParam();
    const std::set<std::string> outputs = Outputs(input);
    for (std::size_t i = 0; i < kDamages.size(); ++i) {
      const Damage damage = kDamages[i];
      const Outcome& expected = input.Outcomes[i];
      SCOPED_TRACE(std::string(input.Path) + ", " + std::string(DamageName(damage)));
      if (damage == Damage::Unreadable && !anotherUser.Unavailable().empty()) continue;
      // A name of 0xFF bytes is one of as many U+00A0 on a host that keeps
      // names in UTF-8 (Wine on Linux), where it may be too long to hold.
      if (damage == Damage::AllBytesFF && expected.WritesWhereItSays && !HostHoldsLongNames()) {
        continue;
      }
      const DemoBbs bbs;
      ProgramCall call = CallFor(input, bbs);
      std::optional<ReadOnlyBoard> openToAll;
      if (damage == Damage::Unreadable) {
        // Everything else stays readable and writable for the other user.
        std::set<std::string> everything;
        for (const auto& [path, bytes] : ReadTree(bbs.Root())) {
          everything.insert(path.ends_with("/") ? path.substr(0, path.size() - 1) : path);
        }
        openToAll.emplace(bbs.Root(), everything);
        fs::permissions(bbs.Root(), fs::perms::all);
      }
      const bool applies = Apply(damage, input, bbs.Root() / input.Path);
      EXPECT_EQ(applies, expected.What != Kind::NotApplicable);
      if (!applies) continue;
      const BoardTree before = ReadTree(bbs.Root());

      const ProgramResult run =
          damage == Damage::Unreadable ? anotherUser.Run(bbs.Root(), call) : bbs.Run(call);

      switch (expected.What) {
        case Kind::Runs:
          EXPECT_EQ(run.ExitCode, 0) << run.Err;
          EXPECT_EQ(run.Err, "");
          break;
        case Kind::Message:
          // The run goes on past the word, and its exit status tells that it failed.
          EXPECT_EQ(run.ExitCode, 1) << run.Err;
          EXPECT_NE(run.Out.find(expected.Shows), std::string::npos) << run.Out;
          break;
        case Kind::Error:
          EXPECT_EQ(run.ExitCode, expected.Code) << run.Err;
          EXPECT_TRUE(run.Err.starts_with(expected.Shows)) << run.Err;
          break;
        case Kind::NotApplicable:
          break;
      }
      // Nothing but the word's own files changes, and nothing is left behind.
      for (const auto& [path, bytes] : ReadTree(bbs.Root())) {
        if (outputs.contains(path) || (expected.WritesWhereItSays && !before.contains(path))) {
          continue;
        }
        const auto old = before.find(path);
        EXPECT_TRUE(old != before.end() && old->second == bytes) << path << " changed";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(InputFiles, BadInputMatrix, ::testing::ValuesIn(kInputFiles),
                         [](const ::testing::TestParamInfo<InputFile>& param) {
                           std::string name;
                           for (const char c : ShownName(param.param.Path)) {
                             if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
                           }
                           return name;
                         });

TEST(BadInputTable, ReadmeShowsTheMatrix) {
  const std::string readme = ReadBytes(fs::path(VOSKET_SOURCE_DIR) / "README.md");
  EXPECT_NE(readme.find(ReadmeTable()), std::string::npos)
      << "the README's reliability section should hold:\n"
      << ReadmeTable();
}

}  // namespace
}  // namespace vosket::testing
