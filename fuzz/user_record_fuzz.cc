// USERS.DAT: every record of the input through the accessors, into the user
// table, through the sorts and the top-fifteen copy; a field patched with its
// own value leaves the record as it was.

#include "bbsdata/user_record.h"
#include "fuzz_main.h"
#include "record_input.h"
#include "words/top_fifteen.h"
#include "words/user_loader.h"
#include "words/user_table.h"

using vosket::UserRecord;
using vosket::fuzzing::Expect;

void FuzzOne(std::span<const std::uint8_t> input) {
  vosket::UserTable table;
  for (std::size_t i = 0; i < vosket::fuzzing::RecordsIn<UserRecord>(input); ++i) {
    UserRecord record = vosket::fuzzing::RecordAt<UserRecord>(input, i);
    if (!record.Deleted()) vosket::AppendUser(table, record);
    const auto before = record.Raw;
    record.SetShortMessageWaiting(record.ShortMessageWaiting());
    record.SetDeleted(record.Deleted());
    record.SetPosts(record.Posts());
    record.SetDownloadK(record.DownloadK());
    record.SetSex(record.Sex());
    Expect(record.Raw == before);
    Expect(record.Name().size() <= 36 && record.Phone().size() <= 12 &&
           record.BirthDate().size() <= 8);
  }
  vosket::SortByName(table);
  vosket::SortByPhone(table);
  vosket::SortByDownloadK(table);
  vosket::TopFifteenTable top;
  vosket::CopyTopFifteen(table, vosket::RankingCounter::DownloadK, top);
}
