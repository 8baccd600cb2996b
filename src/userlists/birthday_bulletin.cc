#include "userlists/birthday_bulletin.h"

#include "bbsdata/user_record.h"
#include "output/twin_screen.h"
#include "platform/files.h"

namespace vosket {

namespace {

// A date stored as MM/DD/YY matches on its first five characters.
constexpr std::size_t kKeyLength = 5;

/// The picture's CP437 drawing from a sketch: "+" is the corner, "-" the
/// horizontal and "|" the vertical line, "#" the full block and "." the
/// middle dot of the cake's filling.
std::string Drawn(std::string_view sketch) {
  std::string drawing;
  drawing.reserve(sketch.size());
  for (const char c : sketch) {
    switch (c) {
      case '+':
        drawing += '\xDA';
        break;
      case '-':
        drawing += '\xC4';
        break;
      case '|':
        drawing += '\xB3';
        break;
      case '#':
        drawing += '\xDB';
        break;
      case '.':
        drawing += '\xFA';
        break;
      default:
        drawing += c;
    }
  }
  return drawing;
}

// The candle flame: CP437 0x0F, a small sun.
constexpr std::string_view kFlame = "\x0F";

void DrawPicture(TwinScreen& screen) {
  // The heading, then the five flames: the .ANS steps one blank forward and
  // back before each flame.
  screen.Ansi("[?7h").Ansi("[40m").Ansi("[2J").Gap(34).Ansi("[0;1;31m");
  screen.Differ("Your", "You").Text(" SysOp Say's").EndLine();
  screen.Gap(5).Ansi("[0;5;31m").Differ(" ", "").Ansi("[D").Text(kFlame);
  for (int candle = 2; candle <= 5; ++candle) screen.Differ("  ", " ").Ansi("[D").Text(kFlame);
  screen.Gap(6).Ansi("[0;1m");
  screen.Text(Drawn("+--   +--  +------  +-------  +-------  +--   +--")).EndLine();

  // The candles and the three layers of the cake, with HAPPY to their right.
  screen.Gap(5).Ansi("[33m").Text(Drawn("| | | | |")).Gap(6).Ansi("[0m");
  screen.Text(Drawn("+--   +-- +--   +-- +--   +-- +--   +--  +-- +--")).EndLine();
  screen.Text("    ").Ansi("[1m").Text(Drawn("###########")).Gap(5).Ansi("[30m");
  screen.Text(Drawn("+-------- +-------- +-------  +-------    +----")).EndLine();
  const auto lowerHappy = [&screen] {
    screen.Text(Drawn("+--   +-- +--   +-- +--")).Gap(7).Text(Drawn("+--")).Gap(10);
    screen.Text(Drawn("+--")).EndLine();
  };
  screen.Text("    ").Ansi("[37;45m").Text(Drawn("...........")).Gap(5).Ansi("[34;40m");
  lowerHappy();
  screen.Text("    ").Ansi("[37m").Text(Drawn("###########")).Gap(5).Ansi("[0;34m");
  lowerHappy();
  screen.EndLine();

  // BIRTHDAY, five rows in falling brightness.
  screen.Text(" ").Ansi("[1;37m");
  screen.Text(Drawn("+-------  +---- +-------  +-------- +--   +-- +-------   +------  +--   +--"));
  screen.EndLine();
  screen.Text(" ").Ansi("[0m");
  screen.Text(Drawn("+--   +--  +--  +--   +--    +--    +--   +-- +--   +-- +--   +--  +-- +--"));
  screen.EndLine();
  screen.Text(" ").Ansi("[1;30m").Text(Drawn("+-------   +--  +-------")).Gap(5);
  screen.Text(Drawn("+--    +-------- +--   +-- +--------   +----")).EndLine();
  screen.Text(" ").Ansi("[34m");
  screen.Text(Drawn("+--   +--  +--  +--   +--    +--    +--   +-- +--   +-- +--   +--    +--"));
  screen.EndLine();
  screen.Text(" ").Ansi("[0;34m");
  screen.Text(Drawn("+-------  +---- +--   +--    +--    +--   +-- +-------  +--   +--    +--"));
  screen.EndLine();
  screen.Ansi("[0m").EndLine();
  // The names that follow stand in bright cyan on black.
  screen.Ansi("[36;1;40m").EndAnsiLine();
}

}  // namespace

std::string BirthdayKey(const DateTime& today) {
  const auto twoDigits = [](int value) {
    std::string digits = std::to_string(value);
    if (digits.size() == 1) digits.insert(0, 1, '0');
    return digits;
  };
  return twoDigits(today.Month) + "/" + twoDigits(today.Day);
}

std::vector<std::string> BirthdayNames(RecordFile& users, const std::string& key) {
  std::vector<std::string> names;
  UserRecord record;
  users.Seek(1);
  while (!users.Eof()) {
    users.Read(record.Raw);
    if (record.Deleted()) continue;
    if (record.BirthDate().substr(0, kKeyLength) == key) names.push_back(record.Name());
  }
  return names;
}

TwinScreen BirthdayScreen(std::span<const std::string> names) {
  TwinScreen screen;
  DrawPicture(screen);
  for (const std::string& name : names) screen.Text(std::string(22, ' ')).Text(name).EndLine();
  if (names.empty()) {
    screen.Text(std::string(20, ' ')).Text("No Users With a Birthday Today!").EndLine();
  }
  screen.Ansi("[0m").EndAnsiLine();
  return screen;
}

}  // namespace vosket
