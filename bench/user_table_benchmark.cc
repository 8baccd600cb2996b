// The hot paths of a run at the largest board: reading and decoding
// USERS.DAT, building the user table, each of the nine sorts and the six
// Top-15 rankings.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "bbsdata/utility_config.h"
#include "large_bbs.h"
#include "output/bulletin_file.h"
#include "platform/files/files.h"
#include "platform/process/clock.h"
#include "ranked/top_fifteen_bulletin.h"
#include "support/temp_directory.h"
#include "words/text_ranks.h"
#include "words/top_fifteen.h"
#include "words/user_loader.h"
#include "words/user_table.h"

namespace vosket {
namespace {

constexpr std::size_t kUsers = 65535;
constexpr std::uint8_t kExcludedLevel = 250;

// The large board's USERS.DAT, written once into a temporary directory.
const std::string& UsersFile() {
  static const testing::TempDirectory directory;
  static const std::string path = [] {
    std::string file = (directory.Path() / "USERS.DAT").string();
    RecordFile users = RecordFile::Create(file, UserRecord::kSize);
    for (std::size_t number = 0; number < kUsers; ++number) {
      users.Write(LargeBbsUser(1, number).Raw);
    }
    users.Close();
    return file;
  }();
  return path;
}

const std::vector<UserRecord>& UserRecords() {
  static const std::vector<UserRecord> records = [] {
    std::vector<UserRecord> all;
    all.reserve(258);
    for (std::size_t number = 0; number < 258; ++number) {
      all.push_back(LargeBbsUser(1, number));
    }
    return all;
  }();
  return records;
}

const UserTable& FileOrderTable() {
  static const UserTable table = [] {
    RecordFile users = RecordFile::Open(UsersFile(), UserRecord::kSize);
    return BuildUserTable(users, kExcludedLevel);
  }();
  return table;
}

// Every record of USERS.DAT from the page cache, in blocks, without decoding.
void ReadUsersDat(benchmark::State& state) {
  const std::string& path = UsersFile();
  UserRecord record;
  for (auto _ : state) {
    RecordFile users = RecordFile::Open(path, UserRecord::kSize);
    while (!users.Eof()) users.Read(record.Raw);
    benchmark::DoNotOptimize(record.Raw.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kUsers) *
                          static_cast<std::int64_t>(UserRecord::kSize));
}
BENCHMARK(ReadUsersDat)->Unit(benchmark::kMillisecond);

// The fields the table keeps, decoded from records already in memory. A run
// decodes each record right after reading it into a buffer that is in the
// cache, so the records here are a few hundred that the cache holds, each
// decoded many times.
void DecodeUserRecords(benchmark::State& state) {
  const std::vector<UserRecord>& records = UserRecords();
  constexpr std::size_t kHot = 256;
  for (auto _ : state) {
    UserTable table;
    table.Reserve(kUsers);
    for (std::size_t number = 0; number < kUsers; ++number) {
      AppendUser(table, records[2 + number % kHot]);
    }
    benchmark::DoNotOptimize(&table[table.Size() - 1]);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kUsers));
}
BENCHMARK(DecodeUserRecords)->Unit(benchmark::kMillisecond);

// What the driver does at the start of a run: open USERS.DAT and build the table.
void BuildUserTableFromFile(benchmark::State& state) {
  const std::string& path = UsersFile();
  for (auto _ : state) {
    RecordFile users = RecordFile::Open(path, UserRecord::kSize);
    UserTable table = BuildUserTable(users, kExcludedLevel);
    benchmark::DoNotOptimize(&table[0]);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kUsers));
}
BENCHMARK(BuildUserTableFromFile)->Unit(benchmark::kMillisecond);

// One sort of the table as loaded, in USERS.DAT order.
void Sort(benchmark::State& state, void (*sort)(UserTable&)) {
  for (auto _ : state) {
    state.PauseTiming();
    UserTable table = FileOrderTable();
    state.ResumeTiming();
    sort(table);
    benchmark::DoNotOptimize(&table[0]);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(FileOrderTable().Size()));
}
BENCHMARK_CAPTURE(Sort, ByPosts, &SortByPosts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByCalls, &SortByCalls)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByDownloadK, &SortByDownloadK)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByDownloads, &SortByDownloads)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByUploadK, &SortByUploadK)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByUploads, &SortByUploads)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByName, &SortByName)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByRealName, &SortByRealName)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sort, ByPhone, &SortByPhone)->Unit(benchmark::kMillisecond);

// The ranking of one kind of text of the table as loaded, on one thread.
void RankText(benchmark::State& state, UserText text) {
  const UserTable& table = FileOrderTable();
  std::vector<UserSummary> rows(table.begin(), table.end());
  for (auto _ : state) {
    std::vector<std::uint32_t> ranks = RankTexts(rows, text);
    benchmark::DoNotOptimize(ranks.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}
BENCHMARK_CAPTURE(RankText, Name, UserText::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RankText, RealName, UserText::RealName)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RankText, Phone, UserText::Phone)->Unit(benchmark::kMillisecond);

// The order that made the old exchange method slowest: every user out of place.
void SortReversedTable(benchmark::State& state) {
  UserTable reversed;
  for (std::size_t i = 0; i < kUsers; ++i) {
    UserSummary user;
    user.Posts = static_cast<std::uint16_t>(i);
    user.Phone = std::to_string(1000000 + kUsers - i);
    reversed.Append(user);
  }
  for (auto _ : state) {
    state.PauseTiming();
    UserTable table = reversed;
    state.ResumeTiming();
    SortByPosts(table);
    SortByPhone(table);
    benchmark::DoNotOptimize(&table[0]);
  }
}
BENCHMARK(SortReversedTable)->Unit(benchmark::kMillisecond);

// M C DLK DL ULK UL one after the other on one table: each word's sort, top
// fifteen, script and screen, in memory.
void WriteSixRankings(benchmark::State& state) {
  UtilityConfig config = DefaultUtilityConfig();
  config.PauseFlag = "Y";
  config.ForegroundColour = "11";
  config.BackgroundColour = "16";
  const DateTime today{.Year = 2024, .Month = 3, .Day = 7};
  for (auto _ : state) {
    state.PauseTiming();
    UserTable table = FileOrderTable();
    state.ResumeTiming();
    TopFifteenTable top;
    for (const RankingMember& member : RankingMembers()) {
      member.Sort(table);
      CopyTopFifteen(table, member.Counter, top);
      BulletinFile rip;
      WriteTopFifteenRip(rip, member, top);
      BulletinFile text;
      WriteTopFifteenText(text, member, top, config, today);
      benchmark::DoNotOptimize(rip.Bytes().data());
      benchmark::DoNotOptimize(text.Bytes().data());
    }
  }
}
BENCHMARK(WriteSixRankings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vosket
