#include "preview/preview_program.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bbsdata/main_config_record.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "platform/paths/host_directory.h"
#include "platform/paths/same_file.h"
#include "platform/process/clock.h"
#include "platform/process/run_error.h"
#include "preview/bulletin_picture.h"
#include "preview/gallery_page.h"
#include "preview/screen_text.h"
#include "text/cp437.h"
#include "text/upper_case.h"

namespace vosket {

namespace {

constexpr std::string_view kPageName = "index.html";
/// --show draws the text in pieces of this size and writes the rows that are
/// done after each, so it keeps at most a few thousand rows at once.
constexpr std::size_t kShowPiece = 4096;
constexpr std::size_t kShowRows = kShowPiece + TerminalScreen::kRowsInView;

std::string Joined(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

/// The file's bytes; none, with `problem` set, when it is too large to show.
std::optional<std::string> ReadBulletin(const std::string& path, std::string_view name,
                                        std::string& problem) {
  std::string bytes = ReadWholeHostFile(path, kMostBulletinBytes + 1);
  if (bytes.size() > kMostBulletinBytes) {
    problem = std::string(name) + " is larger than " + std::to_string(kMostBulletinBytes >> 20) +
              " MiB; it is not shown";
    return std::nullopt;
  }
  return bytes;
}

/// Setting files are a few hundred bytes; more than this is no setting file.
constexpr std::size_t kMostSettingBytes = std::size_t{64} << 10;
constexpr std::string_view kCdSettings = "CDCFG.VSK";

/// The CD bulletin's name, line 2 of CDCFG.VSK, upper-cased as CDS uses it.
std::string CdBulletinName(TextReader file) {
  file.ReadLine();
  return UpperCase(file.ReadLine());
}

constexpr std::string_view kMainConfig = "KORVANTA.DAT";

/// The folder of a host file's path, "." for a bare name.
std::string FolderOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
}

/// The BBS's name as the record holds it, CP437 shown as UTF-8, without the
/// blanks after it.
std::string BoardNameOf(const std::string& record, const std::string& place) {
  if (record.size() < MainConfigRecord::kSize) {
    throw RunError{dos_error::kReadPastEnd, "reading " + place + " (shorter than its record)", {}};
  }
  MainConfigRecord config;
  std::copy_n(record.begin(), MainConfigRecord::kSize, config.Raw.begin());
  std::string name = config.BbsName();
  name.erase(name.find_last_not_of(' ') + 1);
  return Cp437GlyphsToUtf8(name);
}

}  // namespace

BulletinNames ReadBulletinNames(const std::string* configPath, const PreviewSay& say) {
  BulletinNames names;
  if (configPath != nullptr) {
    TextReader config(ReadWholeHostFile(*configPath, kMostSettingBytes), *configPath);
    names.Config = ParseUtilityConfigAsWritten(config);
    // CDCFG.VSK lies beside VOSKET.CFG, in the BBS's main directory.
    const std::string directory = FolderOf(*configPath);
    for (const HostFile& file : ListHostFiles(directory)) {
      if (UpperCase(file.Name) != kCdSettings) continue;
      const std::string path = Joined(directory, file.Name);
      names.CdBulletin =
          CdBulletinName(TextReader(ReadWholeHostFile(path, kMostSettingBytes), path));
    }
    return names;
  }
  if (FileExists("VOSKET.CFG")) {
    TextReader config = TextReader::Open("VOSKET.CFG");
    names.Config = ParseUtilityConfigAsWritten(config);
  } else {
    say("No VOSKET.CFG here: the bulletins are named by the default base names, BULLET1 to "
        "BULLETA (--config PATH names the file)");
  }
  if (FileExists(kCdSettings)) names.CdBulletin = CdBulletinName(TextReader::Open(kCdSettings));
  return names;
}

std::string ReadBoardName(const std::string* configPath, const PreviewSay& say) {
  if (configPath != nullptr) {
    // KORVANTA.DAT lies beside VOSKET.CFG, in the BBS's main directory.
    const std::string directory = FolderOf(*configPath);
    for (const HostFile& file : ListHostFiles(directory)) {
      if (UpperCase(file.Name) != kMainConfig) continue;
      const std::string path = Joined(directory, file.Name);
      return BoardNameOf(ReadWholeHostFile(path, MainConfigRecord::kSize), path);
    }
  } else if (FileExists(kMainConfig)) {
    return BoardNameOf(ReadWholeFile(kMainConfig), std::string(kMainConfig));
  }
  say("No KORVANTA.DAT beside VOSKET.CFG: the gallery is titled \"Bulletins\" without the "
      "BBS's name");
  return {};
}

std::string GalleryRefusal(std::string_view bulletinDirectory, std::string_view outputDirectory) {
  if (!SameHostFile(bulletinDirectory, outputDirectory)) return {};
  return "The gallery's pictures and index.html would go into the bulletin directory " +
         std::string(bulletinDirectory) +
         " itself, where the BBS would list them to its callers; name another "
         "OUTPUT-DIRECTORY, such as a web server's folder.";
}

void MakeGallery(std::string_view bulletinDirectory, std::string_view outputDirectory,
                 const BulletinNames& names, std::string_view boardName, const PreviewSay& say) {
  std::vector<HostFile> files = ListHostFiles(bulletinDirectory);
  std::erase_if(files, [](const HostFile& file) { return !KindOfBulletin(file.Name); });
  std::vector<std::string> fileNames;
  fileNames.reserve(files.size());
  for (const HostFile& file : files) fileNames.push_back(file.Name);
  MakeHostDirectory(outputDirectory);
  std::vector<GalleryCard> cards;
  for (const std::size_t index : GalleryOrder(fileNames, names)) {
    const HostFile& file = files[index];
    const std::optional<BulletinKind> kind = KindOfBulletin(file.Name);
    if (!kind) continue;
    GalleryCard card;
    card.FileName = file.Name;
    card.Size = file.Size;
    card.Made = file.Modified;
    BulletinRole role = RoleOfBulletin(file.Name, names);
    card.Group = role.Group;
    card.Title = std::move(role.Title);
    std::string problem;
    const std::optional<std::string> bytes =
        ReadBulletin(Joined(bulletinDirectory, file.Name), file.Name, problem);
    BulletinPicture picture;
    if (bytes) {
      picture = DrawBulletin(file.Name, *kind, *bytes);
      problem = picture.Image.Problem;
    }
    card.FirstWords = picture.Title;
    if (problem.empty()) {
      card.PictureName = file.Name + ".png";
      card.Width = picture.Image.Width;
      card.Height = picture.Image.Height;
      card.Note = picture.Note;
      card.KindNote = picture.KindNote;
      const std::string target = Joined(outputDirectory, card.PictureName);
      ReplaceHostFile(target, picture.Image.Png);
      say(file.Name + " -> " + target);
    } else {
      card.Note = "No picture: " + problem + ".";
      if (*kind == BulletinKind::Rip) card.Note += " It needs a RIPscrip client.";
      say(file.Name + ": " + card.Note);
    }
    cards.push_back(std::move(card));
  }
  const std::string page = Joined(outputDirectory, kPageName);
  ReplaceHostFile(page, GalleryPage(cards, boardName, Now()));
  say("Gallery of " + std::to_string(cards.size()) +
      (cards.size() == 1 ? " bulletin: " : " bulletins: ") + page);
}

std::string ShowBulletin(std::string_view path, bool colours,
                         const std::function<void(std::string_view text)>& write) {
  const std::string hostPath(path);
  const std::size_t slash = hostPath.rfind('/');
  const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  std::string problem;
  const std::optional<std::string> bytes = ReadBulletin(hostPath, name, problem);
  if (!bytes) return problem;
  const BulletinKind kind = KindOfBulletin(name).value_or(BulletinKind::Ansi);
  if (kind == BulletinKind::Rip) {
    write(name +
          " is a RIPscrip script: a RIPscrip client draws it, and the gallery of "
          "vosket-preview shows it as a picture.\n");
    return {};
  }
  TerminalScreen screen(kShowRows);
  BulletinTextReader reader(kind);
  std::size_t shown = 0;
  const std::string_view text = *bytes;
  for (std::size_t at = 0; at < text.size(); at += kShowPiece) {
    reader.Draw(screen, text.substr(at, kShowPiece));
    const std::size_t done = screen.FinishedRows();
    if (done > shown) write(RowsAsTerminalText(screen, shown, done, colours));
    shown = std::max(shown, done);
    // The blank rows that only line feeds made are let go of too, or a long
    // run of them would fill the rows kept and push the text after them out.
    screen.ForgetRowsBefore(screen.RowsAboveView());
  }
  reader.Finish(screen);
  write(RowsAsTerminalText(screen, shown, screen.Height(), colours));
  if (screen.Overflowed())
    return name + " drew below the rows a terminal keeps; its end is missing";
  return {};
}

}  // namespace vosket
