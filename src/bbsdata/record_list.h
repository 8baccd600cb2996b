#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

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

/// Reads records `first` to the last of the open file (as many as its
/// RecordCount) in parts side by side, and calls scan(result, number, record)
/// for each, `result` being its part's; the parts' results come back in
/// record order, for the caller to join. The file stands after its last
/// record, as a reading one record after another leaves it. An error is the
/// one that reading would have met first.
template <typename PartResult, typename Record, typename Scan>
std::vector<PartResult> ScanRecordsInParts(RecordFile& file, std::size_t first, Scan scan) {
  const std::size_t count = file.RecordCount();
  const std::size_t records = count > first ? count - first : 0;
  std::vector<PartResult> results(RecordPartCount(records, Record::kSize));
  ReadRecordsInParts(file, first, records,
                     [&](std::size_t part, std::size_t at, std::span<const std::uint8_t> bytes) {
                       Record record;
                       for (std::size_t offset = 0; offset < bytes.size();
                            offset += Record::kSize) {
                         std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                     Record::kSize, record.Raw.begin());
                         scan(results[part], at + offset / Record::kSize, record);
                       }
                     });
  file.Seek(std::max(first, count));
  return results;
}

}  // namespace vosket
