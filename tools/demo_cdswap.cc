#include "demo_cdswap.h"

#include <string>

#include "platform/console/console.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

/// The inside of the prepared bulletin's frame, in columns.
constexpr std::size_t kInnerWidth = 58;
constexpr int kFrameColour = colour::kLightCyan;

/// One row of the prepared bulletin: a text inside the frame, or a rule.
struct PreparedRow {
  int Colour;
  std::string_view Text;  // centred when `Centred`, else after two blanks
  bool Centred;
};

constexpr PreparedRow kRows[] = {
    {colour::kYellow, "Tonight in the CD-ROM drive: PHOTOS", true},
    {colour::kWhite, "2,400 photographs of the Pacific Northwest, 1990-1995", false},
    {colour::kWhite, "GIF and JPEG, 640x480 and 800x600, in 48 folders", false},
    {colour::kLightGreen, "Download them from file area 12, \"CD-ROM: Photos\"", false},
};

/// The ANSI select-graphic-rendition for a DOS text colour.
std::string AnsiColour(int dosColour) {
  constexpr char kAnsiOfDos[] = {'0', '4', '2', '6', '1', '5', '3', '7'};
  const char hue = kAnsiOfDos[dosColour % 8];
  return std::string("\x1B[") + (dosColour >= 8 ? "1" : "0") + ";3" + hue + "m";
}

std::string PipeColour(int dosColour) {
  return "|" + std::string(1, static_cast<char>('0' + dosColour / 10)) +
         static_cast<char>('0' + dosColour % 10);
}

/// Both forms of the prepared bulletin from the one row table; `colourCode`
/// turns a DOS colour into the form's code.
std::string PreparedBulletin(std::string (*colourCode)(int), std::string_view start,
                             std::string_view end) {
  const std::string rule(kInnerWidth, '\xCD');
  const std::string frame = colourCode(kFrameColour);
  std::string bytes(start);
  bytes += frame + "\xC9" + rule + "\xBB\r\n";
  bool first = true;
  for (const PreparedRow& row : kRows) {
    const std::size_t left = row.Centred ? (kInnerWidth - row.Text.size()) / 2 : 2;
    const std::size_t right = kInnerWidth - left - row.Text.size();
    bytes += frame + "\xBA" + colourCode(row.Colour);
    bytes.append(left, ' ').append(row.Text).append(right, ' ');
    bytes += frame + "\xBA\r\n";
    if (first) bytes.append(frame).append("\xCC").append(rule).append("\xB9\r\n");
    first = false;
  }
  bytes += frame + "\xC8" + rule + "\xBC" + std::string(end) + "\r\n";
  return bytes;
}

}  // namespace

void WriteCdSwapDemo(std::string_view mainDirectory, std::string_view bulletinDirectory) {
  const std::string main(mainDirectory);
  ReplaceFile(main + "CDCFG.VSK", "D\r\nCDROM\r\n");
  MakeDirectory(main + "CD");
  ReplaceFile(main + "CD\\README.TXT", "Photos of the Pacific Northwest, 1990-1995\r\n");

  const std::string bulletins(bulletinDirectory);
  ReplaceFile(bulletins + "PHOTOS.ANS", PreparedBulletin(AnsiColour, "\x1B[2J", "\x1B[0m"));
  ReplaceFile(bulletins + "PHOTOS.ASC", PreparedBulletin(PipeColour, "", ""));
}

}  // namespace vosket
