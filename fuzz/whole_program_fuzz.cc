// The whole program on a fuzzed BBS: the input, split at each "::FILE::",
// gives the BBS's files in the order of kFiles (a file the input does not
// reach is missing), and every unattended word runs on them in-process, all
// in one run and, when that run stops with a runtime error, each word alone.
// Every run ends or stops with a runtime error; the files the words only read
// stay as they were, and nothing is written but the bulletins and the
// mailer's record.
//
// The words write where the SysOp's files say, so the board is kept in its
// directory: KORVANTA.DAT keeps its data and bulletin directories fixed
// (DATA\ and TEXT\), its chunk being the rest of the record from the BBS
// name's field on, and VOSKET.CFG, whose lines name the bulletins, has no
// path characters (each "\", "/" or ":" is a "_").

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/main_config_record.h"
#include "driver/driver.h"
#include "entered_directory.h"
#include "fuzz_main.h"
#include "platform/run_error.h"
#include "record_input.h"
#include "support/memory_console.h"
#include "support/temp_directory.h"

namespace fs = std::filesystem;
using vosket::fuzzing::Expect;

namespace {

constexpr std::string_view kSeparator = "::FILE::";

struct BbsFile {
  /// Below the BBS's main directory.
  std::string_view Path;
  /// The words may write it.
  bool Written;
};

constexpr BbsFile kFiles[] = {
    {"KORVANTA.DAT", false},     {"VOSKET.CFG", false},      {"DATA/USERS.DAT", true},
    {"DATA/HISTORY.DAT", false}, {"DATA/LASTON.DAT", false}, {"FD/LASTCALL.FD", true},
    {"FD/FD.LOG", false},        {"NUMS.CFG", false},        {"SM.TXT", false},
    {"DATA/SHORTMSG.DAT", true}, {"CDCFG.VSK", false},       {"TEXT/PHOTOS.ANS", false},
    {"TEXT/PHOTOS.ASC", false},
};

// H as the first word would be the help screen alone.
constexpr std::string_view kWords[] = {
    // clang-format off
    "M", "C", "DLK", "DL", "ULK", "UL", "PG1", "PG2", "CG",
    "FD:FD\\LASTCALL.FD", "YD:FD\\FD.LOG-YESTERDY",
    "BDAY", "SEX", "NUMS", "PH-", "PH+", "USER-", "USERS", "USER+",
    "SM:1,1", "SM:3,2", "CDS", "H",
    // clang-format on
};

/// The BBS's main directory, made once, with a fixed clock and zone. Every
/// bulletin is flushed to the disk, so the board lives in memory where the
/// machine has a place for it.
const vosket::testing::TempDirectory& Board() {
  static const vosket::testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1741376700");
  static const vosket::testing::ScopedEnvironment zone("TZ", "EST05");
  static const std::optional<vosket::testing::ScopedEnvironment> memory =
      fs::is_directory("/dev/shm")
          ? std::optional<vosket::testing::ScopedEnvironment>(std::in_place, "TMPDIR", "/dev/shm")
          : std::nullopt;
  static const vosket::testing::TempDirectory board;
  static const bool drivesMapped = [] {
    static std::vector<std::unique_ptr<vosket::testing::ScopedEnvironment>> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string drive = std::string("VOSKET_DRIVE_") + letter;
      const std::string label = std::string("VOSKET_LABEL_") + letter;
      const bool cd = letter == 'D';
      drives.push_back(std::make_unique<vosket::testing::ScopedEnvironment>(
          drive, cd ? std::optional<std::string>((board.Path() / "CD").string()) : std::nullopt));
      drives.push_back(std::make_unique<vosket::testing::ScopedEnvironment>(
          label, cd ? std::optional<std::string>("PHOTOS") : std::nullopt));
    }
    drives.push_back(
        std::make_unique<vosket::testing::ScopedEnvironment>("VOSKET_SWAP_DIR", std::nullopt));
    return true;
  }();
  (void)drivesMapped;
  return board;
}

std::vector<std::string_view> SplitFiles(std::string_view input) {
  std::vector<std::string_view> chunks;
  while (chunks.size() < std::size(kFiles)) {
    const std::size_t at = input.find(kSeparator);
    chunks.push_back(input.substr(0, at));
    if (at == std::string_view::npos) break;
    input.remove_prefix(at + kSeparator.size());
  }
  return chunks;
}

std::string WithoutPathCharacters(std::string_view chunk) {
  std::string text(chunk);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\\' || c == '/' || c == ':'; }, '_');
  return text;
}

std::string MainConfig(std::string_view chunk) {
  vosket::MainConfigRecord record;
  const std::size_t room =
      vosket::MainConfigRecord::kSize - vosket::MainConfigRecord::kBbsNameOffset;
  std::copy_n(chunk.begin(), std::min(room, chunk.size()),
              record.Raw.begin() + vosket::MainConfigRecord::kBbsNameOffset);
  record.SetDataDirectory("DATA\\");
  record.SetBulletinDirectory("TEXT\\");
  return {record.Raw.begin(), record.Raw.end()};
}

/// Every file below the main directory with its bytes.
std::map<std::string, std::string> Contents(const vosket::testing::TempDirectory& board) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(board.Path())) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), board.Path()).generic_string();
    files[relative] = board.ReadFile(relative).value_or("");
  }
  return files;
}

bool WrittenByWords(std::string_view path) {
  return std::any_of(std::begin(kFiles), std::end(kFiles),
                     [&](const BbsFile& file) { return file.Written && file.Path == path; });
}

/// One run in the main directory: it ends, or bad files stop it with a
/// runtime error; either way the main directory is current again (CDS visits
/// the CD's root). True when the run ended.
bool Run(const std::vector<std::string>& words, const fs::path& mainDirectory) {
  bool ended = false;
  vosket::MemoryConsole console;
  try {
    Expect(vosket::RunVosket(words, console) == 0);
    ended = true;
  } catch (const vosket::RunError&) {
  }
  Expect(fs::current_path() == mainDirectory);
  return ended;
}

}  // namespace

void FuzzOne(std::span<const std::uint8_t> input) {
  const vosket::testing::TempDirectory& board = Board();
  for (const auto& entry : fs::directory_iterator(board.Path())) fs::remove_all(entry.path());
  fs::create_directory(board.Path() / "DATA");
  fs::create_directory(board.Path() / "TEXT");
  fs::create_directory(board.Path() / "FD");
  fs::create_directory(board.Path() / "CD");

  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const std::vector<std::string_view> chunks = SplitFiles(text);
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const std::string_view path = kFiles[i].Path;
    std::string bytes(chunks[i]);
    if (path == "KORVANTA.DAT") bytes = MainConfig(chunks[i]);
    if (path == "VOSKET.CFG" || path == "CDCFG.VSK") bytes = WithoutPathCharacters(chunks[i]);
    board.WriteFile(std::string(path), bytes);
  }
  const std::map<std::string, std::string> before = Contents(board);

  const std::vector<std::string> all(std::begin(kWords), std::end(kWords));
  const vosket::fuzzing::EnteredDirectory entered(board.Path());
  if (!Run(all, board.Path())) {
    for (const std::string_view word : kWords) Run({std::string(word)}, board.Path());
  }

  const std::map<std::string, std::string> after = Contents(board);
  for (const auto& [path, bytes] : before) {
    const auto kept = after.find(path);
    Expect(kept != after.end());
    Expect(kept->second == bytes || WrittenByWords(path));
  }
  for (const auto& [path, bytes] : after) {
    Expect(before.contains(path) || path.starts_with("TEXT/"));
  }
}
