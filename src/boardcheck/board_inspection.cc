#include "boardcheck/board_inspection.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "bbsdata/file_area_record.h"
#include "bbsdata/main_config_record.h"
#include "platform/environment.h"
#include "platform/run_error.h"
#include "platform/text_reader.h"
#include "platform/upper_case.h"
#include "platform/volume_label.h"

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
  if (!found.ResolveError.empty()) return problem(found.ResolveError);
  if (found.Kind == PathKind::Missing) {
    if (file.Folder) return problem("no such folder");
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
  if (file.Folder && found.Kind != PathKind::Directory)
    return problem("a file where a folder belongs");
  if (!file.Folder && found.Kind == PathKind::Directory) {
    return problem("a directory where a file belongs");
  }
  if (!found.Readable) return problem("unreadable: runtime error 5");
  if (writes && found.ReadOnly) {
    return problem("read-only (its owner's write permission is clear): runtime error 5");
  }
  if (file.Folder && writes && !found.Writable) {
    return problem("no new file may be made in it: runtime error 5");
  }
  if (file.Folder) return line;
  if (file.RecordSize > 0) return JudgeRecords(file, found, line);
  return line;
}

namespace {

/// The ten base names of VOSKET.CFG with their lines.
struct BaseNameSetting {
  int Line;
  std::string UtilityConfig::*Name;
};
constexpr BaseNameSetting kBaseNames[] = {
    {3, &UtilityConfig::TopPostersBulletin},      {4, &UtilityConfig::TopCallersBulletin},
    {5, &UtilityConfig::TopDownloadersKBulletin}, {6, &UtilityConfig::TopDownloadersBulletin},
    {7, &UtilityConfig::TopUploadersKBulletin},   {8, &UtilityConfig::TopUploadersBulletin},
    {9, &UtilityConfig::CallsGraphBulletin},      {10, &UtilityConfig::UsageGraphBulletin},
    {11, &UtilityConfig::PhoneNumbersBulletin},   {12, &UtilityConfig::MaleFemaleBulletin},
};

/// The words that take a parameter after their colon, with the help screen's form.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kParameterWords = {{
    {"MOD", "MOD:{.DIR}"},
    {"FD", "FD:{path}"},
    {"YD", "YD:{path}-{output}"},
    {"FO", "FO:{conf}"},
    {"SM", "SM:{#1},{#2}"},
    {"FL", "FL:{config}"},
}};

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

class Inspection {
 public:
  Inspection() = default;

  std::vector<CheckLine> Run(const std::vector<std::string>& words) {
    ReadBoard();
    if (!mainConfigRead_) return std::move(lines_);
    AddFolder("data directory", dataDirectory_, Access::Read);
    AddFolder("bulletin directory", bulletinDirectory_, Access::Replace);
    if (words.empty()) {
      for (const std::string_view word : ParameterlessWords()) CheckWord(std::string(word));
      // What the board itself names for the words with a parameter.
      boardOnly_ = true;
      CheckFileAreas("FO", std::nullopt);
      AddTable("FL");
      AddTable("SM");
    } else {
      for (const std::string& word : words) CheckWord(UpperCase(word));
    }
    return std::move(lines_);
  }

 private:
  void Add(CheckedFile file) {
    const std::string key = UpperCase(file.DosPath);
    for (auto& [seen, use] : seen_) {
      if (seen != key) continue;
      if (file.Use == Access::Read || use != Access::Read) return;
      // A later word writes what an earlier one read: look again for writing.
      use = file.Use;
      for (CheckLine& line : lines_) {
        if (UpperCase(line.DosPath) == key) line = Judge(file, InspectPath(file.DosPath));
      }
      return;
    }
    if (boardOnly_ && file.WhenMissing.empty() && file.Use != Access::Replace) {
      file.WhenMissing = "missing: a word that needs it would not do its work";
    }
    seen_.emplace_back(key, file.Use);
    lines_.push_back(Judge(file, InspectPath(file.DosPath)));
  }

  void AddFolder(std::string role, std::string dosPath, Access use) {
    // The current directory needs no line of its own.
    if (dosPath.empty()) return;
    Add(CheckedFile{
        .Role = std::move(role), .DosPath = std::move(dosPath), .Use = use, .Folder = true});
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

  /// KORVANTA.DAT, VOSKET.CFG and the files of every run.
  void ReadBoard() {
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
    CheckUtilityConfig();
    for (const FileUse& use : FilesOfEveryRun().subspan(1)) AddUse(use);
  }

  void CheckUtilityConfig() {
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
    for (const BaseNameSetting& setting : kBaseNames) {
      const std::string& name = config_.*setting.Name;
      const BaseNameRefusal refusal = RefusedBaseName(name);
      if (refusal == BaseNameRefusal::None) continue;
      AddNote("VOSKET.CFG line " + std::to_string(setting.Line) + " (" + name + ")",
              refusal == BaseNameRefusal::DeviceName
                  ? "a DOS device name, not a file: a run stops with runtime error 3"
                  : "leaves the bulletin directory: a run stops with runtime error 3",
              Weight::Problem);
    }
  }

  void CheckWord(const std::string& word) {
    if (std::find(std::begin(kSetUpWords), std::end(kSetUpWords), word) != std::end(kSetUpWords)) {
      AddNote(word, "asks its questions at the keyboard: nothing to check", Weight::Note);
      return;
    }
    if (!FilesOfWord(word).empty() &&
        std::find(ParameterlessWords().begin(), ParameterlessWords().end(), word) !=
            ParameterlessWords().end()) {
      AddTable(word);
      if (word == "CDS") CheckCdSwapper();
      return;
    }
    for (const auto& [name, form] : kParameterWords) {
      if (!word.starts_with(name)) continue;
      const std::string parameter = word.size() > name.size() ? word.substr(name.size() + 1) : "";
      if (parameter.empty()) {
        AddNote(word, std::string(name) + " needs its parameter: " + std::string(form),
                Weight::Problem);
        return;
      }
      CheckParameterWord(name, parameter);
      return;
    }
    AddNote(word, "no command word: a run ignores it", Weight::Problem);
  }

  void CheckParameterWord(std::string_view name, const std::string& parameter) {
    AddTable(name);
    if (name == "FO") {
      CheckFileAreas(name, parameter);
    } else if (name == "MOD") {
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
    }
  }

  /// FO's lists and download folders: those of `conference`, or of every area.
  void CheckFileAreas(std::string_view word, const std::optional<std::string>& conference) {
    AddTable(word);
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
      Add(CheckedFile{.Role = "file list of area " + name,
                      .DosPath = dataDirectory_ + area.DirFileName() + ".DIR",
                      .Use = Access::Rewrite,
                      .RecordSize = 146,
                      .Tail = RecordTail::Refused,
                      .WhenMissing = "no list file: FO and FL skip this area"});
      AddFolder("download folder of area " + name, area.DownloadPath(), Access::Read);
    }
    if (conference && !matched) {
      AddNote("FO:" + *conference, "no file area belongs to conference " + *conference,
              Weight::Note);
    }
  }

  void CheckDescriptionUpdate(const std::string& listName) {
    Add(CheckedFile{.Role = "file list " + listName,
                    .DosPath = dataDirectory_ + listName + ".DIR",
                    .Use = Access::Rewrite,
                    .RecordSize = 146,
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
              Access::Read);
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
                      .RecordSize = 146,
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
    Add(CheckedFile{.Role = "mailer's activity record",
                    .DosPath = parameter.substr(0, dash),
                    .RecordSize = 224,
                    .FewestRecords = 1,
                    .Tail = RecordTail::Free});
    const std::string output = bulletinDirectory_ + parameter.substr(dash + 1);
    for (const char* extension : {".ANS", ".ASC"}) {
      Add(CheckedFile{.Role = "yesterday's activity bulletin",
                      .DosPath = output + extension,
                      .Use = Access::Replace});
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
    const std::string name = UpperCase(config->ReadLine());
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

  UtilityConfig config_;
  std::string dataDirectory_;
  std::string bulletinDirectory_;
  bool mainConfigRead_ = false;
  /// Looking at what the board names for the words with a parameter, none of
  /// which was given: a missing file is a note.
  bool boardOnly_ = false;
  std::vector<CheckLine> lines_;
  std::vector<std::pair<std::string, Access>> seen_;
};

}  // namespace

std::vector<CheckLine> InspectBoard(const std::vector<std::string>& words) {
  return Inspection().Run(words);
}

}  // namespace vosket
