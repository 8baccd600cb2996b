#include "userlists/birthday_bulletin.h"

#include "bbsdata/user_record.h"
#include "platform/files.h"
#include "userlists/twin_bulletin.h"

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

void WritePicture(TwinBulletin& bulletin) {
  // The heading, then the five flames: the .ANS steps one blank forward and
  // back before each flame.
  bulletin.WriteLine(TwinLine()
                         .Code("[?7h")
                         .Code("[40m")
                         .Code("[2J")
                         .Right(34)
                         .Code("[0;1;31m")
                         .Differ("Your", "You")
                         .Put(" SysOp Say's"));
  TwinLine flames;
  flames.Right(5).Code("[0;5;31m").Differ(" ", "").Code("[D").Put(kFlame);
  for (int candle = 2; candle <= 5; ++candle) {
    flames.Differ("  ", " ").Code("[D").Put(kFlame);
  }
  flames.Right(6).Code("[0;1m").Put(Drawn("+--   +--  +------  +-------  +-------  +--   +--"));
  bulletin.WriteLine(flames);

  // The candles and the three layers of the cake, with HAPPY to their right.
  bulletin.WriteLine(TwinLine()
                         .Right(5)
                         .Code("[33m")
                         .Put(Drawn("| | | | |"))
                         .Right(6)
                         .Code("[0m")
                         .Put(Drawn("+--   +-- +--   +-- +--   +-- +--   +--  +-- +--")));
  bulletin.WriteLine(TwinLine()
                         .Put("    ")
                         .Code("[1m")
                         .Put(Drawn("###########"))
                         .Right(5)
                         .Code("[30m")
                         .Put(Drawn("+-------- +-------- +-------  +-------    +----")));
  const auto lowerHappy = [](TwinLine& line) {
    line.Put(Drawn("+--   +-- +--   +-- +--"))
        .Right(7)
        .Put(Drawn("+--"))
        .Right(10)
        .Put(Drawn("+--"));
  };
  TwinLine filling;
  filling.Put("    ").Code("[37;45m").Put(Drawn("...........")).Right(5).Code("[34;40m");
  lowerHappy(filling);
  bulletin.WriteLine(filling);
  TwinLine base;
  base.Put("    ").Code("[37m").Put(Drawn("###########")).Right(5).Code("[0;34m");
  lowerHappy(base);
  bulletin.WriteLine(base);
  bulletin.WriteLine(TwinLine());

  // BIRTHDAY, five rows in falling brightness.
  bulletin.WriteLine(TwinLine().Put(" ").Code("[1;37m").Put(
      Drawn("+-------  +---- +-------  +-------- +--   +-- +-------   +------  +--   +--")));
  bulletin.WriteLine(TwinLine().Put(" ").Code("[0m").Put(
      Drawn("+--   +--  +--  +--   +--    +--    +--   +-- +--   +-- +--   +--  +-- +--")));
  bulletin.WriteLine(TwinLine()
                         .Put(" ")
                         .Code("[1;30m")
                         .Put(Drawn("+-------   +--  +-------"))
                         .Right(5)
                         .Put(Drawn("+--    +-------- +--   +-- +--------   +----")));
  bulletin.WriteLine(TwinLine().Put(" ").Code("[34m").Put(
      Drawn("+--   +--  +--  +--   +--    +--    +--   +-- +--   +-- +--   +--    +--")));
  bulletin.WriteLine(TwinLine().Put(" ").Code("[0;34m").Put(
      Drawn("+-------  +---- +--   +--    +--    +--   +-- +-------  +--   +--    +--")));
  bulletin.WriteLine(TwinLine().Code("[0m"));
  // The names that follow stand in bright cyan on black.
  bulletin.WriteAnsiLine(TwinLine().Code("[36;1;40m"));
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

void WriteBirthdayBulletin(TwinBulletin& bulletin, std::span<const std::string> names) {
  WritePicture(bulletin);
  for (const std::string& name : names) {
    bulletin.WriteLine(TwinLine().Put(std::string(22, ' ')).Put(name));
  }
  if (names.empty()) {
    bulletin.WriteLine(TwinLine().Put(std::string(20, ' ')).Put("No Users With a Birthday Today!"));
  }
  bulletin.WriteAnsiLine(TwinLine().Code("[0m"));
}

}  // namespace vosket
