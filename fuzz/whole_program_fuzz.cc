// The whole program on a fuzzed BBS: the input, split at each "::FILE::",
// gives the BBS's files in the order of kFiles (a file the input does not
// reach is missing) and then MOD's answers, and every word that needs no
// editor runs on them in-process, all in one run and, when that run stops
// with a runtime error, each word alone. Every run ends or stops with a
// runtime error and leaves the main directory current; each file changes
// only where a word may change it, and nothing new is written but the
// bulletins and listings and MOD's backup (no temporary file stays behind).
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
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "bbsdata/main_config_record.h"
#include "bbsdata/user_record.h"
#include "driver/driver.h"
#include "entered_directory.h"
#include "fuzz_main.h"
#include "mailer/last_call_record.h"
#include "platform/process/run_error.h"
#include "record_input.h"
#include "shortmsg/short_message_record.h"
#include "support/memory_console.h"
#include "support/temp_directory.h"

namespace fs = std::filesystem;
using vosket::fuzzing::Expect;

namespace {

constexpr std::string_view kSeparator = "::FILE::";

/// How a chunk of the input becomes the file.
enum class Making { AsIs, MainConfig, NoPathCharacters, FileAreas, FileListConfig };

/// What the words may change in the file.
enum class Change {
  None,
  /// USERS.DAT: the short-message flags (SM).
  MessageFlags,
  /// SHORTMSG.DAT: records appended after the last whole one (SM).
  Appended,
  /// LASTCALL.FD: record 0 but its bytes 78 and 79, which are the mailer's (FD).
  LastCall,
  /// A list file: the Offline flags (FO).
  OfflineFlags,
  /// The modules' list file: the Offline flags and the descriptions (MOD).
  Descriptions,
};

struct BbsFile {
  /// Below the BBS's main directory.
  std::string_view Path;
  Making Made;
  Change Changed;
};

constexpr BbsFile kFiles[] = {
    {"KORVANTA.DAT", Making::MainConfig, Change::None},
    {"VOSKET.CFG", Making::NoPathCharacters, Change::None},
    {"DATA/USERS.DAT", Making::AsIs, Change::MessageFlags},
    {"DATA/HISTORY.DAT", Making::AsIs, Change::None},
    {"DATA/LASTON.DAT", Making::AsIs, Change::None},
    {"FD/LASTCALL.FD", Making::AsIs, Change::LastCall},
    {"FD/FD.LOG", Making::AsIs, Change::None},
    {"NUMS.CFG", Making::AsIs, Change::None},
    {"SM.TXT", Making::AsIs, Change::None},
    {"DATA/SHORTMSG.DAT", Making::AsIs, Change::Appended},
    {"CDCFG.VSK", Making::NoPathCharacters, Change::None},
    {"TEXT/PHOTOS.ANS", Making::AsIs, Change::None},
    {"TEXT/PHOTOS.ASC", Making::AsIs, Change::None},
    {"DATA/FBASES.DAT", Making::FileAreas, Change::None},
    {"DATA/UTILS.DIR", Making::AsIs, Change::OfflineFlags},
    {"DATA/MODS.DIR", Making::AsIs, Change::Descriptions},
    {"DATA/GAMES.DIR", Making::AsIs, Change::OfflineFlags},
    {"DATA/SYSOP.DIR", Making::AsIs, Change::OfflineFlags},
    {"DATA/EXTENDED.DAT", Making::AsIs, Change::None},
    {"ALLFILE.CFG", Making::FileListConfig, Change::None},
    {"FILES/MODS/techno.mod", Making::AsIs, Change::None},
    {"FILES/MODS/ambient.mod", Making::AsIs, Change::None},
};

/// MOD keeps the previous list beside the new one.
constexpr std::string_view kModuleListBackup = "DATA/MODS.VSK";

/// Files on disk that the demo board's lists name, so that FO finds some.
constexpr std::string_view kDownloads[] = {
    "FILES/UTILS/pkzip204.exe", "FILES/UTILS/LHA213.EXE", "FILES/UTILS/arj241a.exe",
    "FILES/MODS/spacedeb.mod",  "FILES/MODS/readme.txt",  "FILES/GAMES/tetrix.zip",
    "FILES/GAMES/starlane.zip",
};

// H as the first word would be the help screen alone. MOD asks the SysOp
// about each module: the answers are the lines of the input's last chunk.
constexpr std::string_view kWords[] = {
    // clang-format off
    "MOD:MODS", "M", "C", "DLK", "DL", "ULK", "UL", "PG1", "PG2", "CG",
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

/// The files' chunks and the answers' chunk after them.
std::vector<std::string_view> SplitFiles(std::string_view input) {
  std::vector<std::string_view> chunks;
  while (chunks.size() <= std::size(kFiles)) {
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

/// True when `after` differs from `before` in no byte but those a patch of
/// each whole record may change: `patched` undoes it on a record read from
/// `after`, given the record read from `before`.
template <typename Record, typename Patch>
bool RecordsPatched(std::string_view before, std::string_view after, Patch patched) {
  if (before.size() != after.size()) return false;
  const std::size_t whole = before.size() / Record::kSize * Record::kSize;
  const auto bytes = [](std::string_view text) {
    return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  };
  for (std::size_t i = 0; i < whole / Record::kSize; ++i) {
    const Record old = vosket::fuzzing::RecordAt<Record>(bytes(before), i);
    Record now = vosket::fuzzing::RecordAt<Record>(bytes(after), i);
    patched(now, old);
    if (now.Raw != old.Raw) return false;
  }
  return before.substr(whole) == after.substr(whole);
}

bool InTable(std::string_view path) {
  return std::any_of(std::begin(kFiles), std::end(kFiles),
                     [&](const BbsFile& file) { return file.Path == path; });
}

/// True when the words changed no more of the file than they may.
bool ChangedAsAllowed(const BbsFile& file, std::string_view before, std::string_view after) {
  switch (file.Changed) {
    case Change::None:
      return after == before;
    case Change::MessageFlags:
      return RecordsPatched<vosket::UserRecord>(
          before, after, [](vosket::UserRecord& now, const vosket::UserRecord& old) {
            now.SetShortMessageWaiting(old.ShortMessageWaiting());
          });
    case Change::Appended: {
      const std::size_t whole =
          before.size() / vosket::ShortMessageRecord::kSize * vosket::ShortMessageRecord::kSize;
      return after == before ||
             (after.size() > whole && after.substr(0, whole) == before.substr(0, whole) &&
              (after.size() - whole) % vosket::ShortMessageRecord::kSize == 0);
    }
    case Change::LastCall: {
      // Without a whole record 0 nothing is written.
      const std::size_t size = vosket::LastCallRecord::kSize;
      if (before.size() < size) return after == before;
      return after.size() == before.size() && after.substr(78, 2) == before.substr(78, 2) &&
             after.substr(size) == before.substr(size);
    }
    case Change::OfflineFlags:
      return RecordsPatched<vosket::FileEntryRecord>(
          before, after, [](vosket::FileEntryRecord& now, const vosket::FileEntryRecord& old) {
            now.SetOffline(old.Offline());
          });
    case Change::Descriptions:
      return RecordsPatched<vosket::FileEntryRecord>(
          before, after, [](vosket::FileEntryRecord& now, const vosket::FileEntryRecord& old) {
            now.SetOffline(old.Offline());
            // The description's field: its length byte and sixty characters at 13.
            std::copy_n(old.Raw.begin() + 13, 61, now.Raw.begin() + 13);
          });
  }
  return false;
}

/// One run in the main directory: it ends, whether or not every word did its
/// work, or bad files stop it with a runtime error; either way the main
/// directory is current again (CDS visits the CD's root). True when the run ended.
bool Run(const std::vector<std::string>& words, const std::deque<std::string>& answers,
         const fs::path& mainDirectory) {
  bool ended = false;
  vosket::MemoryConsole console(answers);
  try {
    const int status = vosket::RunVosket(words, console);
    // A word without its input file fails the run, which still ends.
    Expect(status == vosket::kExitDone || status == vosket::kExitWordFailed);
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
  // Longer than a module's title, which MOD reads from the start of a module.
  for (const std::string_view download : kDownloads) {
    board.WriteFile(std::string(download), "A download of the board's file base\r\n");
  }

  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const std::vector<std::string_view> chunks = SplitFiles(text);
  std::deque<std::string> answers;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    if (i < std::size(kFiles)) {
      board.WriteFile(std::string(kFiles[i].Path), Made(kFiles[i], chunks[i]));
      continue;
    }
    for (std::string_view rest = chunks[i]; !rest.empty();) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      std::string line(rest.substr(0, end));
      if (line.ends_with('\r')) line.pop_back();
      answers.push_back(std::move(line));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
  const std::map<std::string, std::string> before = Contents(board);

  const std::vector<std::string> all(std::begin(kWords), std::end(kWords));
  const vosket::fuzzing::EnteredDirectory entered(board.Path());
  if (!Run(all, answers, board.Path())) {
    for (const std::string_view word : kWords) Run({std::string(word)}, answers, board.Path());
  }

  const std::map<std::string, std::string> after = Contents(board);
  for (const BbsFile& file : kFiles) {
    const auto old = before.find(std::string(file.Path));
    const auto now = after.find(std::string(file.Path));
    Expect((old == before.end()) == (now == after.end()));
    if (old != before.end()) Expect(ChangedAsAllowed(file, old->second, now->second));
  }
  // The other files (the downloads) stay, and new ones are bulletins.
  for (const auto& [path, bytes] : before) {
    if (InTable(path)) continue;
    const auto now = after.find(path);
    Expect(now != after.end() && now->second == bytes);
  }
  for (const auto& [path, bytes] : after) {
    Expect(before.contains(path) || path.starts_with("TEXT/") || path == kModuleListBackup);
  }
}
