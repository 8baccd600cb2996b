#include "cdswap/cd_swapper.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "bbsdata/utility_config.h"
#include "output/bulletin_file.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/files/text_reader.h"
#include "platform/paths/current_directory.h"
#include "platform/paths/same_file.h"
#include "platform/paths/volume_label.h"
#include "platform/process/environment.h"
#include "text/upper_case.h"

namespace vosket {

namespace {

/// DOS shows at most this many characters of a label before its dot.
constexpr std::size_t kLabelLength = 8;

/// One published form of the CD's bulletin.
struct BulletinForm {
  std::string_view Extension;
  int ConsoleColour;
};

constexpr BulletinForm kBulletinForms[] = {
    {".ANS", colour::kLightBlue},
    {".ASC", colour::kLightMagenta},
    {".RIP", colour::kWhite},
};

/// A label comes from the disc: one that holds a path separator, a drive
/// colon, a wildcard or a control character would lead the copy to files
/// that are not the disc's prepared bulletin.
bool NamesABulletin(std::string_view label) {
  for (const char c : label) {
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\\/:*?").find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

constexpr std::string_view kSettingsFile = "CDCFG.VSK";

}  // namespace

std::string CdBulletinName(std::string_view stored) { return DosBaseName(UpperCase(stored)); }

std::optional<std::string> StoredCdBulletinName() {
  if (!FileExists(kSettingsFile)) return std::nullopt;
  TextReader config = TextReader::Open(kSettingsFile);
  config.ReadLine();
  return config.ReadLine();
}

std::string SwapDirectory(std::string_view bulletinDirectory) {
  std::optional<std::string> folder = GetEnvironment("VOSKET_SWAP_DIR");
  if (!folder || folder->empty()) return std::string(bulletinDirectory);
  if (folder->back() != '\\' && folder->back() != '/') *folder += '\\';
  return *folder;
}

std::string PublishedText(std::string prepared) {
  TextReader reader(std::move(prepared));
  BulletinFile published;
  while (!reader.Eof()) published.WriteLine(reader.ReadLine());
  return published.Bytes();
}

bool RunCdSwapper(Console& console, std::string_view bulletinDirectory) {
  if (!FileExists(kSettingsFile)) {
    console.SetColour(colour::kRed);
    console.WriteLine("CD Swapper Configuration file not found!");
    console.WriteLine("Please Run the option CDCFG!");
    return false;
  }
  TextReader config = TextReader::Open(kSettingsFile);
  const std::string drive = config.ReadLine();
  std::string name = config.ReadLine();

  SavedDirectory saved = SavedDirectory::Remember();
  console.ClearScreen();
  console.SetColour(colour::kYellow);
  console.WriteLine("Using Drive " + drive + ":\\");
  name = CdBulletinName(name);
  console.SetColour(colour::kLightCyan);
  console.WriteLine("Outputting to " + name);

  // Past this, `drive` is one letter: anything else names no drive.
  ChangeToDriveRoot(drive);
  const std::optional<std::string> label = VolumeLabel(drive.front());
  // The swap directory is the BBS's: a relative one means a folder of the
  // main directory, not of the CD, so the copies are made from there.
  saved.Restore();

  if (!label) {
    console.SetColour(colour::kRed);
    console.WriteLine("Drive " + drive + ":\\ has no volume label!  Nothing copied!");
    return false;
  }
  const std::string shown = label->substr(0, kLabelLength);
  console.SetColour(colour::kLightGreen);
  console.WriteLine("The Label for Drive " + drive + ":\\ is > " + shown);
  if (!NamesABulletin(shown)) {
    console.SetColour(colour::kRed);
    console.WriteLine("That Label cannot name a bulletin!  Nothing copied!");
    return false;
  }

  const std::string swapDirectory = SwapDirectory(bulletinDirectory);
  bool found = false;
  for (const BulletinForm& form : kBulletinForms) {
    const std::string prepared = swapDirectory + shown + std::string(form.Extension);
    const std::string published = swapDirectory + name + std::string(form.Extension);
    if (!FileExists(prepared)) continue;
    found = true;
    console.SetColour(form.ConsoleColour);
    console.WriteLine("Now Generating " + published);
    // The disc's own bulletin is the published one already.
    if (SameFile(prepared, published)) continue;
    BulletinFile bulletin(published);
    bulletin.Write(PublishedText(ReadWholeFile(prepared)));
    SaveBulletin(bulletin);
  }
  if (!found) console.WriteErrorLine("No bulletin prepared for the disc " + shown);
  return found;
}

}  // namespace vosket
