#include "userlists/birthday_bulletin.h"

#include <algorithm>
#include <iterator>

#include "bbsdata/user_record.h"
#include "output/twin_screen.h"
#include "platform/files/files.h"

namespace vosket {

namespace {

// A date stored as MM/DD/YY matches on its first five characters.
constexpr std::size_t kKeyLength = 5;

/// The picture's CP437 drawing from a sketch: "-" is the horizontal and "|"
/// the vertical line; the corners and tees lie as on a numeric keypad, "7"
/// ┌, "8" ┬, "9" ┐, "4" ├, "6" ┤, "1" └, "2" ┴, "3" ┘; "#" is the full block
/// and "." the middle dot of the cake's filling.
std::string Drawn(std::string_view sketch) {
  std::string drawing;
  drawing.reserve(sketch.size());
  for (const char c : sketch) {
    switch (c) {
      case '-':
        drawing += '\xC4';
        break;
      case '|':
        drawing += '\xB3';
        break;
      case '7':
        drawing += '\xDA';
        break;
      case '8':
        drawing += '\xC2';
        break;
      case '9':
        drawing += '\xBF';
        break;
      case '4':
        drawing += '\xC3';
        break;
      case '6':
        drawing += '\xB4';
        break;
      case '1':
        drawing += '\xC0';
        break;
      case '2':
        drawing += '\xC1';
        break;
      case '3':
        drawing += '\xD9';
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

constexpr std::size_t kLetterRows = 5;

// HAPPY, to the right of the cake from column 21 on; one row to a line, as
// it stands on the screen.
// clang-format off
constexpr std::string_view kHappy[kLetterRows] = {
    "|   |  7---9  7---9  7---9  |   |",
    "|   |  |   |  |   |  |   |  |   |",
    "4---6  4---6  4---3  4---3  1-8-3",
    "|   |  |   |  |      |        |",
    "|   |  |   |  |      |        |",
};
// clang-format on

// BIRTHDAY, from column 2 on.
constexpr std::string_view kBirthday[kLetterRows] = {
    "7---9  -8-  7---9  --8--  |   |  7--9   7---9  |   |",
    "|   |   |   |   |    |    |   |  |  19  |   |  |   |",
    "4---6   |   4--83    |    4---6  |   |  4---6  1-8-3",
    "|   |   |   |  19    |    |   |  |  73  |   |    |",
    "1---3  -2-  |   |    |    |   |  1--3   |   |    |",
};

// The rows of BIRTHDAY in falling brightness.
constexpr std::string_view kBirthdayColours[kLetterRows] = {"[1;37m", "[0m", "[1;30m", "[34m",
                                                            "[0;34m"};

/// A layer of the cake beside the third to fifth row of HAPPY.
struct CakeLayer {
  std::string_view Colour;
  std::string_view Sketch;
  /// The colour of HAPPY's row beside it.
  std::string_view LetterColour;
};

constexpr CakeLayer kLayers[] = {
    {"[1m", "###########", "[30m"},
    {"[37;45m", "...........", "[34;40m"},
    {"[37m", "###########", "[0;34m"},
};
static_assert(2 + std::size(kLayers) == kLetterRows);

void DrawPicture(TwinScreen& screen) {
  // The heading, then the five flames: the .ANS steps one blank forward and
  // back before each flame.
  screen.Ansi("[?7h").Ansi("[40m").Ansi("[2J").Gap(34).Ansi("[0;1;31m");
  screen.Differ("Your", "You").Text(" SysOp Say's").EndLine();
  screen.Gap(5).Ansi("[0;5;31m").Differ(" ", "").Ansi("[D").Text(kFlame);
  for (int candle = 2; candle <= 5; ++candle) screen.Differ("  ", " ").Ansi("[D").Text(kFlame);
  screen.Gap(6).Ansi("[0;1m").Text(Drawn(kHappy[0])).EndLine();

  // The candles and the three layers of the cake, with HAPPY to their right.
  screen.Gap(5).Ansi("[33m").Text(Drawn("| | | | |")).Gap(6).Ansi("[0m");
  screen.Text(Drawn(kHappy[1])).EndLine();
  for (std::size_t layer = 0; layer < std::size(kLayers); ++layer) {
    const CakeLayer& cake = kLayers[layer];
    screen.Text("    ").Ansi(cake.Colour).Text(Drawn(cake.Sketch)).Gap(5);
    screen.Ansi(cake.LetterColour).Text(Drawn(kHappy[2 + layer])).EndLine();
  }
  screen.EndLine();

  for (std::size_t row = 0; row < kLetterRows; ++row) {
    screen.Text(" ").Ansi(kBirthdayColours[row]).Text(Drawn(kBirthday[row])).EndLine();
  }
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

void BirthdayScan::StartParts(std::size_t parts, std::size_t /*first*/, std::size_t /*end*/) {
  parts_.assign(parts, {});
}

void BirthdayScan::Take(std::size_t part, std::size_t /*number*/, const UserRecord& user) {
  if (user.Deleted()) return;
  if (user.BirthDate().substr(0, kKeyLength) == key_) parts_[part].push_back(user.Name());
}

void BirthdayScan::JoinParts() {
  for (std::vector<std::string>& part : parts_) {
    std::move(part.begin(), part.end(), std::back_inserter(names_));
  }
  parts_ = {};
}

std::vector<std::string> BirthdayNames(RecordFile& users, const std::string& key) {
  BirthdayScan scan(key);
  const std::size_t count = users.RecordCount();
  ScanUsers(users, scan.FirstRecord(), count, scan);
  users.Seek(std::max(scan.FirstRecord(), count));
  return scan.Names();
}

std::vector<std::string> BirthdayNames(RecordFile& users, const std::string& key,
                                       const BirthdayScan* passed) {
  if (passed != nullptr && passed->Key() != key) passed = nullptr;
  BirthdayScan added(key);
  if (!ReadUsersAdded(users, passed, added)) return BirthdayNames(users, key);
  std::vector<std::string> names = passed->Names();
  names.insert(names.end(), added.Names().begin(), added.Names().end());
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
