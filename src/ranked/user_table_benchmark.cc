/*
 * Times the ranking work on tables of 65535 users with Google Benchmark. RankEveryWord builds its
 * records once, outside the timed loop, and then repeats a whole run: fill a table, and for each
 * ranking member sort it, copy the top fifteen and write both bulletins. The table and the fifteen
 * rows are shared by the members of one pass, so each sort starts from the order the one before it
 * left. SortReversedTable times two sorts alone on an order that each must turn round completely.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bbsdata/user_record.h"
#include "bbsdata/utility_config.h"
#include "output/bulletin_file.h"
#include "platform/clock.h"
#include "ranked/top_fifteen_bulletin.h"
#include "ranked/user_table.h"

namespace vosket {
namespace {

constexpr std::size_t kUsers = 65535;

// The most users a USERS.DAT may number, with counters spread widely and
// many ties, as a long-running BBS has them.
const std::vector<UserRecord>& ManyUsers() {
  static const std::vector<UserRecord> kRecords = [] {
    // The fixed seed gives each run of the same build the same users, so timings can be compared.
    std::mt19937 random(1995);
    std::uniform_int_distribution<int> small(0, 65535);
    // Only 41 values for 65535 users, about 1600 users to a value, so these sorts meet long runs
    // of ties.
    std::uniform_int_distribution<int> few(0, 40);
    std::uniform_int_distribution<std::int32_t> kilobytes(-1000, 2000000);
    std::vector<UserRecord> records(kUsers);
    for (std::size_t i = 0; i < records.size(); ++i) {
      UserRecord& record = records[i];
      record.SetName("CALLER " + std::to_string(random() % 100000));
      record.SetRealName("Real Name " + std::to_string(i));
      record.SetPhone(std::to_string(200 + random() % 800) + "-555-" +
                      std::to_string(1000 + random() % 9000));
      record.SetPosts(static_cast<std::uint16_t>(small(random)));
      record.SetCalls(static_cast<std::uint16_t>(small(random)));
      record.SetDownloadK(kilobytes(random));
      record.SetDownloads(static_cast<std::uint16_t>(few(random)));
      record.SetUploadK(kilobytes(random));
      record.SetUploads(static_cast<std::uint16_t>(few(random)));
    }
    return records;
  }();
  return kRecords;
}

// What a run with every ranked word does: load the table, then each word's
// sort, top fifteen, script and screen.
void RankEveryWord(benchmark::State& state) {
  const std::vector<UserRecord>& records = ManyUsers();
  UtilityConfig config;
  config.PauseFlag = "Y";
  config.ForegroundColour = "11";
  config.BackgroundColour = "16";
  const DateTime today{.Year = 2024, .Month = 3, .Day = 7};
  for (auto _ : state) {
    UserTable table;
    table.Users.reserve(records.size());
    // The table is filled anew in each iteration; otherwise the second would start from the order
    // the last sort left.
    for (const UserRecord& record : records) AppendUser(table, record);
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
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}
BENCHMARK(RankEveryWord)->Unit(benchmark::kMillisecond);

// The order that made the old exchange method slowest: every user out of place.
void SortReversedTable(benchmark::State& state) {
  UserTable reversed;
  for (std::size_t i = 0; i < kUsers; ++i) {
    UserSummary user;
    user.Posts = static_cast<std::uint16_t>(i);
    // The numbers fall from 1065535 to 1000001, all seven digits long, so byte order equals
    // numeric order. Posts rise with i, so SortByPosts reverses the table, which leaves the phones
    // ascending, and SortByPhone has to reverse it again.
    user.Phone = std::to_string(1000000 + kUsers - i);
    reversed.Users.push_back(user);
  }
  for (auto _ : state) {
    UserTable table = reversed;
    SortByPosts(table);
    SortByPhone(table);
    benchmark::DoNotOptimize(table.Users.data());
  }
}
BENCHMARK(SortReversedTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vosket
