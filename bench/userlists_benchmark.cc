#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "bbsdata/utility_config.h"
#include "platform/files/files.h"
#include "support/memory_console.h"
#include "support/temp_directory.h"
#include "userlists/userlists.h"
#include "words/user_loader.h"
#include "words/user_table.h"
#include "words/word_context.h"

namespace vosket {
namespace {

constexpr std::size_t kUsers = 65535;

// A board at the most users USERS.DAT may number, many of them born today
// and sharing numbers, with a NUMS.CFG of the 50 lines the bulletin holds.
struct FullBoard {
  FullBoard() {
    std::mt19937 random(1995);
    std::string users;
    users.reserve(kUsers * UserRecord::kSize);
    for (std::size_t i = 0; i < kUsers; ++i) {
      UserRecord record;
      record.SetName("CALLER " + std::to_string(random() % 100000));
      record.SetRealName("Real Name " + std::to_string(random() % 100000));
      record.SetPhone(std::to_string(200 + random() % 800) + "-" +
                      std::to_string(200 + random() % 60) + "-" +
                      std::to_string(1000 + random() % 9000));
      record.SetBirthDate(i % 7 == 0 ? "03/07/70" : "11/30/81");
      record.SetSex(i % 3 == 0 ? 'F' : 'M');
      record.SetDeleted(i % 97 == 0);
      record.SetPosts(65535);
      record.SetDownloadK(-1);
      users.append(record.Raw.begin(), record.Raw.end());
    }
    Directory.WriteFile("DATA/USERS.DAT", users);
    std::string prefixes;
    for (int line = 0; line < 50; ++line) {
      prefixes += line % 5 == 4 ? "*Town " + std::to_string(line) : std::to_string(200 + line);
      prefixes += "\r\n";
    }
    Directory.WriteFile("NUMS.CFG", prefixes);
    std::filesystem::create_directory(Directory.Path() / "TEXT");
    Config.ForegroundColour = "11";
    Config.BackgroundColour = "16";
    Config.PhoneNumbersBulletin = "BULLET9";
    Config.MaleFemaleBulletin = "BULLETA";
    RecordFile file = RecordFile::Open("DATA\\USERS.DAT", UserRecord::kSize);
    Table = BuildUserTable(file, 255);
  }

  testing::TempDirectory Directory{true};
  UtilityConfig Config;
  std::string DataDirectory = "DATA\\";
  std::string BulletinDirectory = "TEXT\\";
  std::string BbsName = "The Busy Board";
  UserTable Table;
  TopFifteenTable Top;
};

FullBoard& Board() {
  static FullBoard board;
  return board;
}

void RunWord(benchmark::State& state, WordOutcome (*word)(WordContext&, std::string_view),
             std::string_view name) {
  FullBoard& board = Board();
  for (auto _ : state) {
    MemoryConsole screen;
    WordContext context{screen,        board.Config, board.DataDirectory, board.BulletinDirectory,
                        board.BbsName, kUsers,       board.Table,         board.Top};
    word(context, name);
  }
}

void Users(benchmark::State& state) { RunWord(state, RunUserListWord, "USERS"); }
void UserMinus(benchmark::State& state) { RunWord(state, RunUserListWord, "USER-"); }
void UserPlus(benchmark::State& state) { RunWord(state, RunUserListWord, "USER+"); }
void PhoneMinus(benchmark::State& state) { RunWord(state, RunUserListWord, "PH-"); }
void PhonePlus(benchmark::State& state) { RunWord(state, RunUserListWord, "PH+"); }
void Birthdays(benchmark::State& state) { RunWord(state, RunBirthdayWord, "BDAY"); }
void Genders(benchmark::State& state) { RunWord(state, RunGenderWord, "SEX"); }
void Prefixes(benchmark::State& state) { RunWord(state, RunPhonePrefixWord, "NUMS"); }

BENCHMARK(Users)->Unit(benchmark::kMillisecond);
BENCHMARK(UserMinus)->Unit(benchmark::kMillisecond);
BENCHMARK(UserPlus)->Unit(benchmark::kMillisecond);
BENCHMARK(PhoneMinus)->Unit(benchmark::kMillisecond);
BENCHMARK(PhonePlus)->Unit(benchmark::kMillisecond);
BENCHMARK(Birthdays)->Unit(benchmark::kMillisecond);
BENCHMARK(Genders)->Unit(benchmark::kMillisecond);
BENCHMARK(Prefixes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vosket
