#pragma once

#include <cstddef>
#include <cstring>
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
    std::memcpy(records[i].Raw.data(), bytes.data() + i * Record::kSize, Record::kSize);
  }
  return records;
}

/// The bytes of a record file holding `records` in order.
template <typename Record>
std::string RecordsToBytes(const std::vector<Record>& records) {
  std::string bytes(records.size() * Record::kSize, '\0');
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::memcpy(bytes.data() + i * Record::kSize, records[i].Raw.data(), Record::kSize);
  }
  return bytes;
}

/// Every record of an existing record file, in order; a partial record at
/// its end is RunError 100, so that it can never be dropped silently.
template <typename Record>
std::vector<Record> ReadRecordList(std::string_view dosPath) {
  return RecordsFromBytes<Record>(ReadWholeRecordFile(dosPath, Record::kSize));
}

}  // namespace vosket
