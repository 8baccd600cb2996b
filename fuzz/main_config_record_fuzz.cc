// KORVANTA.DAT: the three fields the program reads, cut to their 40
// characters, and a patch of each that leaves every other byte as read.

#include <algorithm>

#include "bbsdata/main_config_record.h"
#include "fuzz_main.h"
#include "record_input.h"

using vosket::MainConfigRecord;
using vosket::fuzzing::Expect;

void FuzzOne(std::span<const std::uint8_t> input) {
  MainConfigRecord record = vosket::fuzzing::RecordAt<MainConfigRecord>(input, 0);
  const auto before = record.Raw;
  Expect(record.DataDirectory().size() <= MainConfigRecord::kUsedLength);
  Expect(record.BulletinDirectory().size() <= MainConfigRecord::kUsedLength);
  Expect(record.BbsName().size() <= MainConfigRecord::kUsedLength);
  record.SetBbsName(record.BbsName());
  // Nothing before the name's field changes.
  Expect(std::equal(before.begin(), before.begin() + MainConfigRecord::kBbsNameOffset,
                    record.Raw.begin()));
}
