#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace vosket {

// Whole record files of fixed-size records (FBASES.DAT, the areas' list
// files), read in one pass and written back byte for byte.

/// The records held by `bytes`, whose size is a whole number of records.
template <typename Record>
std::vector<Record> RecordsFromBytes(std::string_view bytes) {
  std::vector<Record> records(bytes.size() / Record::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string_view raw = bytes.substr(i * Record::kSize, Record::kSize);
    std::transform(raw.begin(), raw.end(), records[i].Raw.begin(),
                   [](char c) { return static_cast<std::uint8_t>(c); });
  }
  return records;
}

/// The bytes of a record file holding `records` in order.
template <typename Record>
std::string RecordsToBytes(const std::vector<Record>& records) {
  std::string bytes;
  bytes.reserve(records.size() * Record::kSize);
  for (const Record& record : records) bytes.append(record.Raw.begin(), record.Raw.end());
  return bytes;
}

/// Every record of an existing record file, in order; a partial record at
/// its end is RunError 100, so that it can never be dropped silently.
template <typename Record>
std::vector<Record> ReadRecordList(std::string_view dosPath) {
  return RecordsFromBytes<Record>(ReadWholeRecordFile(dosPath, Record::kSize));
}

}  // namespace vosket
