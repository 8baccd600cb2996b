#include "boardcheck/board_inspection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>

#include "bbsdata/file_area_record.h"
#include "bbsdata/file_entry_record.h"
#include "bbsdata/main_config_record.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "platform/paths/volume_label.h"
#include "platform/process/environment.h"
#include "platform/process/run_error.h"
#include "text/upper_case.h"
#include "words/command_words.h"

namespace vosket {

namespace {

std::string Plural(std::uint64_t count, std::string_view one) {
  return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

/// The records of a record file, and what its bytes after them mean.
CheckLine JudgeRecords(const CheckedFile& file, const PathInspection& found, CheckLine line) {
  const std::uint64_t records = found.Size / file.RecordSize;
  const std::uint64_t tail = found.Size % file.RecordSize;
  if (records < file.FewestRecords) {
    line.Verdict = Weight::Problem;
    line.Finding = Plural(records, "record") + ", fewer than the " +
                   std::to_string(file.FewestRecords) + " a run reads: runtime error 100";
    return line;
  }
  line.Finding = "present, " + Plural(records, "record");
  if (tail == 0 || file.Tail == RecordTail::Free) return line;
  if (file.Tail == RecordTail::Refused) {
    line.Verdict = Weight::Problem;
    line.Finding += " and a partial last record of " + Plural(tail, "byte") + ": runtime error 100";
  } else {
    line.Verdict = Weight::Note;
    line.Finding +=
        " and a partial last record of " + Plural(tail, "byte") + ", which the words ignore";
  }
  return line;
}

}  // namespace

CheckLine Judge(const CheckedFile& file, const PathInspection& found) {
  CheckLine line{file.Role, file.DosPath, found.HostPath, "present", Weight::Fine};
  const bool writes = file.Use != Access::Read;
  auto problem = [&line](std::string finding) {
    line.Verdict = Weight::Problem;
    line.Finding = std::move(finding);
    return line;
  };
  // A folder a run only looks into (an area's download folder) may be
  // absent: what the run then does is a note.
  auto unusableFolder = [&](std::string_view state, std::string_view error) {
    if (file.WhenMissing.empty()) return problem(std::string(state) + std::string(error));
    line.Verdict = Weight::Note;
    line.Finding = std::string(state) + ": " + file.WhenMissing;
    return line;
  };
  if (!found.ResolveError.empty()) return problem(found.ResolveError);
  if (found.Kind == PathKind::Missing) {
    if (file.Folder) return unusableFolder("no such folder", writes ? ": runtime error 3" : "");
    if (file.Use == Access::Replace) {
      line.Finding = "not there yet: a run creates it";
      return line;
    }
    if (!file.WhenMissing.empty()) {
      line.Verdict = Weight::Note;
      line.Finding = file.WhenMissing;
      return line;
    }
    return problem("missing");
  }
  if (file.Folder && found.Kind != PathKind::Directory) {
    return unusableFolder("a file where a folder belongs", "");
  }
  if (!file.Folder && found.Kind == PathKind::Directory) {
    return problem("a directory where a file belongs: runtime error 5");
  }
  if (!found.Readable) {
    return file.Folder ? unusableFolder("unreadable", ": runtime error 5")
                       : problem("unreadable: runtime error 5");
  }
  if (file.Folder) {
    if (writes && !found.Writable) {
      return problem(
          "no new file may be made in it (permissions or a read-only file system): "
          "runtime error 5");
    }
    return line;
  }
  if (writes && found.ReadOnly) {
    return problem("read-only (its owner's write permission is clear): runtime error 5");
  }
  if (file.Use == Access::UpdateInPlace && !found.Writable) {
    return problem("not writable here (permissions or a read-only file system): runtime error 5");
  }
  if (file.RecordSize > 0) return JudgeRecords(file, found, line);
  return line;
}

namespace {

constexpr std::size_t kUserRecord = 1567;
constexpr std::size_t kHistoryRecord = 45;
/// PG2 draws a week and needs more days of history than this.
constexpr std::size_t kFewestHistoryDays = 7;

/// The words that take a parameter after their keyword and the character
/// after it.
constexpr std::string_view kParameterWords[] = {"MOD", "FD", "YD", "FO", "SM", "FL"};

/// The set-up words ask their questions at the keyboard.
constexpr std::string_view kSetUpWords[] = {"H", "CFG", "FLCFG", "CDCFG"};

/// The area's name without its pipe ("|" and two characters) and caret ("^"
/// and one character) colour codes.
std::string PlainAreaName(std::string_view name) {
  std::string plain;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '|') {
      i += 2;
    } else if (name[i] == '^') {
      i += 1;
    } else {
      plain += name[i];
    }
  }
  return plain;
}

/// The conference an area belongs to: the character after the last "C" or
/// "c" among positions 1 to 20 of its access condition, upper-cased.
std::string Conference(const FileAreaRecord& area) {
  const std::string positions = area.AreaAcsPositions();
  std::string conference;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    if (positions[i] == 'C' || positions[i] == 'c') conference = positions.substr(i + 1, 1);
  }
  return UpperCase(conference);
}

/// The DOS folder that holds `dosPath`, with its separator ("TEXT\MENUS\");
/// empty for a name in the current directory.
std::string FolderOf(std::string_view dosPath) {
  const std::size_t separator = dosPath.find_last_of("\\/");
  if (separator != std::string_view::npos) return std::string(dosPath.substr(0, separator + 1));
  if (dosPath.size() >= 2 && dosPath[1] == ':') return std::string(dosPath.substr(0, 2));
  return {};
}

/// The entries of a list file that are online now; none when the list
/// cannot be read whole.
std::optional<std::size_t> OnlineEntries(const std::string& listPath) {
  std::string bytes;
  try {
    bytes = ReadWholeRecordFile(listPath, FileEntryRecord::kSize);
  } catch (const RunError&) {
    return std::nullopt;  // the list's line says why
  }
  const std::span<const std::uint8_t> entries(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
  std::size_t online = 0;
  for (std::size_t at = 0; at + FileEntryRecord::kSize <= entries.size();
       at += FileEntryRecord::kSize) {
    if (!FileEntryOffline(entries.subspan(at, FileEntryRecord::kSize))) ++online;
  }
  return online;
}

/// The lines of a text file as a run reads them one by one.
std::optional<std::size_t> TextLines(std::string_view dosPath) {
  try {
    TextReader file = TextReader::Stream(dosPath);
    std::size_t lines = 0;
    while (!file.Eof()) {
      file.ReadLine();
      ++lines;
    }
    return lines;
  } catch (const RunError&) {
    return std::nullopt;  // the file's line says why
  }
}

class Inspection {
 public:
  explicit Inspection(const WordRefusal& notCarriedOut) : notCarriedOut_(notCarriedOut) {}

  std::vector<CheckLine> Run(const std::vector<std::string>& words) {
    std::vector<std::string> runWords;
    runWords.reserve(words.size());
    for (const std::string& word : words) runWords.push_back(UpperCase(word));
    if (runWords.empty()) runWords.assign(ParameterlessWords().begin(), ParameterlessWords().end());
    ReadBoard(runWords);
    if (!mainConfigRead_) return std::move(lines_);
    AddFolder("data directory", dataDirectory_, Access::Read);
    AddFolder("bulletin directory", bulletinDirectory_, Access::Replace);
    if (words.empty()) {
      for (const std::string_view word : ParameterlessWords()) CheckWord(std::string(word));
      // What the board itself names for the words with a parameter.
      boardOnly_ = true;
      CheckFileAreas(std::nullopt);
      AddTable("FL");
      AddTable("SM");
    } else {
      for (const std::string& word : words) CheckWord(word);
    }
    return std::move(lines_);
  }

 private:
  void Add(CheckedFile file) {
    const std::string key = UpperCase(file.DosPath);
    if (const auto found = seen_.find(key); found != seen_.end()) {
      Seen& seen = found->second;
      if (file.Use == Access::Read || seen.Use != Access::Read) return;
      // A later word writes what an earlier one read: look again for writing,
      // under the role it was first met in.
      seen.Use = file.Use;
      const std::size_t index = seen.Line;
      if (!file.Folder && file.Use == Access::Replace) AddFolderOf(file);
      CheckLine judged = Judge(file, InspectPath(file.DosPath));
      judged.Role = std::move(lines_[index].Role);
      lines_[index] = std::move(judged);
      return;
    }
    if (boardOnly_ && file.WhenMissing.empty() && file.Use != Access::Replace && !file.Folder) {
      file.WhenMissing = "missing: a word that needs it would not do its work";
    }
    if (!file.Folder && file.Use == Access::Replace) AddFolderOf(file);
    seen_.emplace(key, Seen{file.Use, lines_.size()});
    lines_.push_back(Judge(file, InspectPath(file.DosPath)));
  }

  /// A file is made in its folder, which must be there and take new files.
  void AddFolderOf(const CheckedFile& file) {
    const std::string folder = FolderOf(file.DosPath);
    if (folder.empty()) {
      AddFolder("main directory", ".\\", Access::Replace);
    } else {
      AddFolder("folder of the " + file.Role, folder, Access::Replace);
    }
  }

  void AddFolder(std::string role, std::string dosPath, Access use, std::string whenMissing = {}) {
    // The current directory needs no line of its own when it is only read.
    if (dosPath.empty()) return;
    Add(CheckedFile{.Role = std::move(role),
                    .DosPath = std::move(dosPath),
                    .Use = use,
                    .Folder = true,
                    .WhenMissing = std::move(whenMissing)});
  }

  void AddNote(std::string role, std::string finding, Weight weight) {
    lines_.push_back(CheckLine{std::move(role), {}, {}, std::move(finding), weight});
  }

  [[nodiscard]] std::string Directory(Where where) const {
    switch (where) {
      case Where::DataDirectory:
        return dataDirectory_;
      case Where::BulletinDirectory:
        return bulletinDirectory_;
      case Where::MainDirectory:
        break;
    }
    return {};
  }

  void AddUse(const FileUse& use) {
    // A name the run refuses at start-up has its own line; no file is made under it.
    if (use.BaseName != nullptr && std::find(refusedNames_.begin(), refusedNames_.end(),
                                             use.BaseName) != refusedNames_.end()) {
      return;
    }
    Add(CheckedFile{.Role = std::string(use.Role),
                    .DosPath = Directory(use.Place) + FileName(use, config_),
                    .Use = use.Use,
                    .RecordSize = use.RecordSize,
                    .FewestRecords = use.FewestRecords,
                    .Tail = use.Tail});
  }

  void AddTable(std::string_view word) {
    for (const FileUse& use : FilesOfWord(word)) AddUse(use);
  }

  /// The whole records of a file as a run counts them; none when it is not there.
  static std::optional<std::uint64_t> RecordCount(std::string_view dosPath,
                                                  std::size_t recordSize) {
    const PathInspection found = InspectPath(dosPath);
    if (!found.ResolveError.empty() || found.Kind != PathKind::File || !found.Readable) {
      return std::nullopt;
    }
    return found.Size / recordSize;
  }

  /// KORVANTA.DAT, VOSKET.CFG and the files of every run.
  void ReadBoard(const std::vector<std::string>& runWords) {
    const FileUse& mainConfig = FilesOfEveryRun().front();
    AddUse(mainConfig);
    try {
      const MainConfigRecord record = ReadMainConfig(mainConfig.Name);
      dataDirectory_ = record.DataDirectory();
      bulletinDirectory_ = record.BulletinDirectory();
      mainConfigRead_ = true;
    } catch (const RunError&) {
      return;  // its line says why
    }
    CheckUtilityConfig(runWords);
    for (const FileUse& use : FilesOfEveryRun().subspan(1)) AddUse(use);
    userRecords_ = RecordCount(dataDirectory_ + "USERS.DAT", kUserRecord);
  }

  void CheckUtilityConfig(const std::vector<std::string>& runWords) {
    config_ = DefaultUtilityConfig();
    Add(CheckedFile{.Role = "Vosket settings", .DosPath = "VOSKET.CFG"});
    const std::string role = "Vosket settings";
    try {
      TextReader file = TextReader::Open("VOSKET.CFG");
      config_ = ParseUtilityConfigAsWritten(file);
    } catch (const RunError& error) {
      if (error.Code == dos_error::kInvalidNumeric) {
        AddNote("VOSKET.CFG line 2 (security level)",
                "no number from 0 to 255: a run stops with runtime error 106", Weight::Problem);
      } else {
        AddNote(role,
                "without VOSKET.CFG a run shows the help screen and runs no word; run VOSKET CFG",
                Weight::Problem);
      }
      AddNote(role, "the bulletins below are named by the default settings", Weight::Note);
      return;
    }
    for (const BaseNameSetting& setting : BaseNameSettings()) CheckBaseName(setting, runWords);
    if (std::any_of(runWords.begin(), runWords.end(),
                    [](const std::string& word) { return UsesColourSettings(word); })) {
      CheckColour(13, config_.ForegroundColour, kForegroundColours);
      CheckColour(14, config_.BackgroundColour, kBackgroundColours);
    }
  }

  void CheckBaseName(const BaseNameSetting& setting, const std::vector<std::string>& runWords) {
    std::string& name = config_.*setting.Setting;
    const std::string role = "VOSKET.CFG line " + std::to_string(setting.Line) + " (" + name + ")";
    const bool used =
        std::any_of(runWords.begin(), runWords.end(),
                    [&setting](const std::string& word) { return setting.UsedBy(word); });
    const std::string refusal = BaseNameRefusalText(name);
    if (!refusal.empty()) {
      refusedNames_.push_back(setting.Setting);
      if (used) {
        AddNote(role,
                refusal +
                    ": a run stops at start-up with runtime error 3, before any file is "
                    "written",
                Weight::Problem);
      } else {
        AddNote(role,
                refusal + ": no word of this run uses it; a run of " +
                    std::string(setting.Words[0]) + " stops at start-up with runtime error 3",
                Weight::Note);
      }
      return;
    }
    const std::string cut = DosBaseName(name);
    if (cut != name && used) {
      AddNote(role,
              "longer than the 8 characters of a DOS name: a run writes " + cut +
                  ", the name the BBS opens",
              Weight::Note);
    }
    name = cut;
  }

  void CheckColour(int line, const std::string& colour, ColourRange range) {
    if (IsPipeColour(colour, range)) return;
    const std::string lowest = (range.Lowest < 10 ? "0" : "") + std::to_string(range.Lowest);
    AddNote("VOSKET.CFG line " + std::to_string(line) + " (" + colour + ")",
            "no pipe colour from " + lowest + " to " + std::to_string(range.Highest) +
                ": the text bulletins carry |" + config_.BackgroundColour + "|" +
                config_.ForegroundColour + " as it stands",
            Weight::Note);
  }

  void CheckWord(const std::string& given) {
    const std::string word = UpperCase(given);
    if (std::find(std::begin(kSetUpWords), std::end(kSetUpWords), word) != std::end(kSetUpWords)) {
      AddNote(word, "asks its questions at the keyboard: nothing to check", Weight::Note);
      return;
    }
    if (const std::optional<std::string> line = notCarriedOut_(given)) {
      AddNote(given, *line, Weight::Problem);
      return;
    }
    if (std::find(ParameterlessWords().begin(), ParameterlessWords().end(), word) !=
        ParameterlessWords().end()) {
      AddTable(word);
      CheckRefusals(word);
      if (word == "CDS") CheckCdSwapper();
      return;
    }
    for (const std::string_view name : kParameterWords) {
      if (!word.starts_with(name)) continue;
      CheckParameterWord(name, word);
      return;
    }
  }

  /// What a word refuses for the board as it is, which is no failure.
  void CheckRefusals(const std::string& word) {
    const std::size_t fewestUsers = FewestUsersFor(word);
    if (fewestUsers > 0 && userRecords_ && *userRecords_ < fewestUsers) {
      AddNote(word,
              word + " will refuse: fewer than " + std::to_string(fewestUsers) + " users (" +
                  Plural(*userRecords_, "record") + " in USERS.DAT)",
              Weight::Note);
    }
    if (word == "PG2") {
      const std::optional<std::uint64_t> days =
          RecordCount(dataDirectory_ + "HISTORY.DAT", kHistoryRecord);
      if (days && *days <= kFewestHistoryDays) {
        AddNote(word,
                "PG2 will refuse: " + Plural(*days, "day") +
                    " of history, and it needs more than " + std::to_string(kFewestHistoryDays),
                Weight::Note);
      }
    }
  }

  void CheckParameterWord(std::string_view name, const std::string& word) {
    const std::string parameter = WordArgument(word, name.size() + 1);
    if (name == "FO") {
      CheckFileAreas(parameter);
      return;
    }
    AddTable(name);
    if (name == "MOD") {
      CheckDescriptionUpdate(parameter);
    } else if (name == "FL") {
      CheckFileList(parameter);
    } else if (name == "FD") {
      Add(CheckedFile{.Role = "mailer's last-call record",
                      .DosPath = parameter,
                      .Use = Access::UpdateInPlace,
                      .RecordSize = 84,
                      .FewestRecords = 1,
                      .Tail = RecordTail::Free});
    } else if (name == "YD") {
      CheckYesterdayActivity(parameter);
    } else if (name == "SM") {
      CheckShortMessage(word);
    }
  }

  /// FO's lists and download folders: those of `conference`, or of every area.
  void CheckFileAreas(const std::optional<std::string>& conference) {
    AddTable("FO");
    std::vector<FileAreaRecord> areas;
    try {
      areas = ReadFileAreas(dataDirectory_ + "FBASES.DAT");
    } catch (const RunError&) {
      return;  // FBASES.DAT's line says why
    }
    bool matched = false;
    for (const FileAreaRecord& area : areas) {
      if (conference && Conference(area) != *conference) continue;
      matched = true;
      const std::string name = PlainAreaName(area.AreaName());
      const std::string listPath = dataDirectory_ + area.DirFileName() + ".DIR";
      Add(CheckedFile{.Role = "file list of area " + name,
                      .DosPath = listPath,
                      .Use = Access::UpdateInPlace,
                      .RecordSize = FileEntryRecord::kSize,
                      .Tail = RecordTail::Refused,
                      .WhenMissing = "no list file: FO and FL skip this area"});
      // FO looks into the folder of an area that has a list, and takes the
      // files it does not find there offline.
      if (!FileExists(listPath)) continue;
      const std::optional<std::size_t> online = OnlineEntries(listPath);
      AddFolder("download folder of area " + name, area.DownloadPath(), Access::Read,
                online ? "FO takes its " + Plural(*online, "file") + " offline"
                       : "FO takes its files offline");
    }
    if (conference && !matched) {
      AddNote("FO:" + *conference, "no file area belongs to conference " + *conference,
              Weight::Note);
    }
  }

  void CheckDescriptionUpdate(const std::string& listName) {
    AddNote("MOD:" + listName,
            "asks at the console about each module: it needs a terminal, or its answers on "
            "standard input",
            Weight::Note);
    Add(CheckedFile{.Role = "file list " + listName,
                    .DosPath = dataDirectory_ + listName + ".DIR",
                    .Use = Access::UpdateInPlace,
                    .RecordSize = FileEntryRecord::kSize,
                    .Tail = RecordTail::Refused});
    Add(CheckedFile{.Role = "backup of file list " + listName,
                    .DosPath = dataDirectory_ + listName + ".VSK",
                    .Use = Access::Replace});
    std::optional<FileAreaRecord> match;
    try {
      for (const FileAreaRecord& area : ReadFileAreas(dataDirectory_ + "FBASES.DAT")) {
        if (area.DirFileName() == listName) match = area;
      }
    } catch (const RunError&) {
      return;
    }
    if (!match) {
      AddNote("MOD:" + listName,
              "no file area has this list: MOD looks for modules in the main directory",
              Weight::Note);
      return;
    }
    AddFolder("download folder of area " + PlainAreaName(match->AreaName()), match->DownloadPath(),
              Access::Read, "MOD finds no module there");
  }

  void CheckFileList(const std::string& configPath) {
    Add(CheckedFile{.Role = "file list configuration", .DosPath = configPath});
    std::optional<TextReader> config;
    try {
      config = TextReader::Open(configPath);
    } catch (const RunError&) {
      return;
    }
    Add(CheckedFile{.Role = "file listing", .DosPath = config->ReadLine(), .Use = Access::Replace});
    config->SkipLine();
    while (!config->Eof()) {
      const std::string name = config->ReadLine();
      const std::string list = config->ReadLine();
      Add(CheckedFile{.Role = "file list of area " + name,
                      .DosPath = dataDirectory_ + list + ".DIR",
                      .RecordSize = FileEntryRecord::kSize,
                      .Tail = RecordTail::Refused,
                      .WhenMissing = "no list file: FL skips this area"});
    }
  }

  void CheckYesterdayActivity(const std::string& parameter) {
    const std::size_t dash = parameter.find('-');
    if (dash == std::string::npos) {
      AddNote("YD:" + parameter, "YD needs {path}-{output}", Weight::Problem);
      return;
    }
    const ActivityArguments split = SplitActivityArgument(parameter);
    Add(CheckedFile{.Role = "mailer's activity record",
                    .DosPath = split.Path,
                    .RecordSize = 224,
                    .FewestRecords = 1,
                    .Tail = RecordTail::Free});
    const std::string output = bulletinDirectory_ + split.Output;
    for (const char* extension : {".ANS", ".ASC"}) {
      Add(CheckedFile{.Role = "yesterday's activity bulletin",
                      .DosPath = output + extension,
                      .Use = Access::Replace});
    }
  }

  /// The user and the line of SM.TXT that SM would refuse, as it refuses them.
  void CheckShortMessage(const std::string& word) {
    const std::optional<std::size_t> messages = TextLines("SM.TXT");
    if (!messages || !userRecords_) return;  // their lines say why
    const ShortMessageArguments texts = ShortMessageTexts(word);
    const std::int64_t user = ShortMessageNumber(texts.User);
    const std::int64_t line = ShortMessageNumber(texts.Message);
    if (!IsShortMessageRecipient(user, *userRecords_)) {
      AddNote(word,
              "SM will refuse: no user " + std::to_string(user) + " (USERS.DAT holds " +
                  Plural(*userRecords_, "record") + ")",
              Weight::Problem);
    } else if (line < 1 || static_cast<std::uint64_t>(line) > *messages) {
      AddNote(word,
              "SM will refuse: SM.TXT has no line " + std::to_string(line) + " (it holds " +
                  Plural(*messages, "line") + ")",
              Weight::Problem);
    }
  }

  /// The CD drive of CDCFG.VSK, its label and the bulletins prepared for it.
  void CheckCdSwapper() {
    std::optional<TextReader> config;
    try {
      config = TextReader::Open("CDCFG.VSK");
    } catch (const RunError&) {
      return;  // CDCFG.VSK's line says why
    }
    const std::string drive = UpperCase(config->ReadLine());
    std::string name = UpperCase(config->ReadLine());
    const std::string refusal = BaseNameRefusalText(name);
    if (!refusal.empty()) {
      AddNote("CDCFG.VSK line 2 (" + name + ")",
              refusal +
                  ": a run stops at start-up with runtime error 3, before any file is "
                  "written",
              Weight::Problem);
      return;
    }
    if (DosBaseName(name) != name) {
      AddNote("CDCFG.VSK line 2 (" + name + ")",
              "longer than the 8 characters of a DOS name: CDS publishes " + DosBaseName(name) +
                  ", the name the BBS opens",
              Weight::Note);
      name = DosBaseName(name);
    }
    if (drive.size() != 1 || drive.front() < 'A' || drive.front() > 'Z') {
      AddNote("CD swapper settings", "line 1 is no drive letter: " + drive, Weight::Problem);
      return;
    }
    const std::string root = drive + ":\\";
    AddFolder("CD drive " + drive + ":", root, Access::Read);
    if (lines_.back().Verdict == Weight::Problem) return;
    std::optional<std::string> label;
    try {
      label = VolumeLabel(drive.front());
    } catch (const RunError& error) {
      AddNote("CD drive " + drive + ":", error.Place, Weight::Problem);
      return;
    }
    if (!label || label->empty()) {
      AddNote("CD drive " + drive + ":",
              "no volume label (set VOSKET_LABEL_" + drive + "): CDS copies nothing",
              Weight::Problem);
      return;
    }
    const std::string disc = label->substr(0, 8);
    std::string swapDirectory = bulletinDirectory_;
    if (const std::optional<std::string> set = GetEnvironment("VOSKET_SWAP_DIR");
        set && !set->empty()) {
      swapDirectory = *set;
      if (swapDirectory.back() != '\\' && swapDirectory.back() != '/') swapDirectory += '\\';
      AddFolder("swap directory (VOSKET_SWAP_DIR)", swapDirectory, Access::Replace);
    }
    bool prepared = false;
    for (const char* extension : {".ANS", ".ASC", ".RIP"}) {
      const PathInspection found = InspectPath(swapDirectory + disc + extension);
      if (found.Kind == PathKind::Missing) continue;
      prepared = true;
      Add(CheckedFile{.Role = "bulletin prepared for the disc " + disc,
                      .DosPath = swapDirectory + disc + extension});
      Add(CheckedFile{.Role = "CD bulletin",
                      .DosPath = swapDirectory + name + extension,
                      .Use = Access::Replace});
    }
    if (!prepared) {
      AddNote("CD drive " + drive + ":", "No bulletin prepared for the disc " + disc,
              Weight::Problem);
    }
  }

  const WordRefusal& notCarriedOut_;
  UtilityConfig config_;
  std::string dataDirectory_;
  std::string bulletinDirectory_;
  bool mainConfigRead_ = false;
  /// Looking at what the board names for the words with a parameter, none of
  /// which was given: a missing file is a note.
  bool boardOnly_ = false;
  /// USERS.DAT's whole records; none when it cannot be read.
  std::optional<std::uint64_t> userRecords_;
  /// The base-name settings a run refuses.
  std::vector<std::string UtilityConfig::*> refusedNames_;
  std::vector<CheckLine> lines_;
  /// Each file met, by its DOS path upper-cased: what the words do with it
  /// and its line.
  struct Seen {
    Access Use;
    std::size_t Line;
  };
  std::map<std::string, Seen> seen_;
};

}  // namespace

std::vector<CheckLine> InspectBoard(const std::vector<std::string>& words,
                                    const WordRefusal& notCarriedOut) {
  return Inspection(notCarriedOut).Run(words);
}

}  // namespace vosket
