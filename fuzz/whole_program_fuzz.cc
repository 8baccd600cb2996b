// The whole program on a fuzzed BBS: the input, split at each "::FILE::",
// gives the BBS's files in the order of kFiles (a file the input does not
// reach is missing), and every unattended word runs on them in-process, all
// in one run and, when that run stops with a runtime error, each word alone.
// Every run ends or stops with a runtime error and leaves the main directory
// current; the files the words only read stay as they were, and nothing is
// written but the bulletins and listings, the list files, the mailer's record,
// the short messages and the users' flags (no temporary file stays behind).
//
// The words write where the SysOp's files say, so the board is kept in its
// directory: KORVANTA.DAT keeps its data and bulletin directories fixed
// (DATA\ and TEXT\), its chunk being the rest of the record from the BBS
// name's field on; the texts that name bulletins and lists (VOSKET.CFG,
// CDCFG.VSK, the file-list configuration, whose listing goes into TEXT\) and
// the list file names in FBASES.DAT have no path characters (each "\", "/"
// or ":" is a "_"). Drive D: is the board's CD folder, labelled PHOTOS; no
// other drive is mapped.

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/file_area_record.h"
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

/// How a chunk of the input becomes the file.
enum class Making { AsIs, MainConfig, NoPathCharacters, FileAreas, FileListConfig };

struct BbsFile {
  /// Below the BBS's main directory.
  std::string_view Path;
  Making Made;
  /// The words may change it.
  bool Written;
};

constexpr BbsFile kFiles[] = {
    {"KORVANTA.DAT", Making::MainConfig, false},
    {"VOSKET.CFG", Making::NoPathCharacters, false},
    {"DATA/USERS.DAT", Making::AsIs, true},
    {"DATA/HISTORY.DAT", Making::AsIs, false},
    {"DATA/LASTON.DAT", Making::AsIs, false},
    {"FD/LASTCALL.FD", Making::AsIs, true},
    {"FD/FD.LOG", Making::AsIs, false},
    {"NUMS.CFG", Making::AsIs, false},
    {"SM.TXT", Making::AsIs, false},
    {"DATA/SHORTMSG.DAT", Making::AsIs, true},
    {"CDCFG.VSK", Making::NoPathCharacters, false},
    {"TEXT/PHOTOS.ANS", Making::AsIs, false},
    {"TEXT/PHOTOS.ASC", Making::AsIs, false},
    {"DATA/FBASES.DAT", Making::FileAreas, false},
    {"DATA/UTILS.DIR", Making::AsIs, true},
    {"DATA/MODS.DIR", Making::AsIs, true},
    {"DATA/GAMES.DIR", Making::AsIs, true},
    {"DATA/SYSOP.DIR", Making::AsIs, true},
    {"DATA/EXTENDED.DAT", Making::AsIs, false},
    {"ALLFILE.CFG", Making::FileListConfig, false},
};

/// The files on disk that the demo board's lists name, so that FO finds some.
constexpr std::string_view kDownloads[] = {
    "FILES/UTILS/pkzip204.exe", "FILES/UTILS/LHA213.EXE", "FILES/UTILS/arj241a.exe",
    "FILES/MODS/techno.mod",    "FILES/MODS/ambient.mod", "FILES/MODS/spacedeb.mod",
    "FILES/MODS/readme.txt",    "FILES/GAMES/tetrix.zip", "FILES/GAMES/starlane.zip",
};

// H as the first word would be the help screen alone.
constexpr std::string_view kWords[] = {
    // clang-format off
    "M", "C", "DLK", "DL", "ULK", "UL", "PG1", "PG2", "CG",
    "FD:FD\\LASTCALL.FD", "YD:FD\\FD.LOG-YESTERDY",
    "BDAY", "SEX", "NUMS", "PH-", "PH+", "USER-", "USERS", "USER+",
    "SM:1,1", "SM:3,2", "CDS", "FO:A", "FL:ALLFILE.CFG", "H",
    // clang-format on
};

/// The BBS's main directory, made once, with a fixed clock, zone and drives.
/// Every bulletin is flushed to the disk, so the board lives in memory where
/// the machine has a place for it.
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

bool IsPathCharacter(char c) { return c == '\\' || c == '/' || c == ':'; }

std::string WithoutPathCharacters(std::string_view chunk) {
  std::string text(chunk);
  std::replace_if(text.begin(), text.end(), IsPathCharacter, '_');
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

/// FBASES.DAT without path characters in the list file names (the twelve
/// characters after the length byte at 41 of each record).
std::string FileAreas(std::string_view chunk) {
  std::string bytes(chunk);
  for (std::size_t record = 0; record < bytes.size(); record += vosket::FileAreaRecord::kSize) {
    for (std::size_t at = record + 42; at < std::min(bytes.size(), record + 54); ++at) {
      if (IsPathCharacter(bytes[at])) bytes[at] = '_';
    }
  }
  return bytes;
}

std::string Made(const BbsFile& file, std::string_view chunk) {
  switch (file.Made) {
    case Making::AsIs:
      break;
    case Making::MainConfig:
      return MainConfig(chunk);
    case Making::NoPathCharacters:
      return WithoutPathCharacters(chunk);
    case Making::FileAreas:
      return FileAreas(chunk);
    case Making::FileListConfig:
      return "TEXT\\" + WithoutPathCharacters(chunk);
  }
  return std::string(chunk);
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
  for (const std::string_view directory : {"DATA", "TEXT", "FD", "CD"}) {
    fs::create_directory(board.Path() / directory);
  }
  for (const std::string_view download : kDownloads) board.WriteFile(std::string(download), "");

  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const std::vector<std::string_view> chunks = SplitFiles(text);
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    board.WriteFile(std::string(kFiles[i].Path), Made(kFiles[i], chunks[i]));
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
