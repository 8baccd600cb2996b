#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vosket::testing {

/// A record's raw bytes as they stand in its file.
template <typename Record>
std::string RawBytes(const Record& record) {
  return std::string(record.Raw.begin(), record.Raw.end());
}

/// A record file holding `records` in order.
template <typename Record>
std::string RecordFileBytes(const std::vector<Record>& records) {
  std::string bytes;
  for (const Record& record : records) bytes += RawBytes(record);
  return bytes;
}

/// `count` records of `size` bytes (at least 4), each of its own letter and
/// starting with its number plus 1000, so that a record read at the wrong
/// place shows.
inline std::string NumberedRecords(std::size_t size, std::size_t count) {
  std::string bytes;
  for (std::size_t n = 0; n < count; ++n) {
    std::string record(size, static_cast<char>('A' + n % 26));
    record.replace(0, 4, std::to_string(1000 + n));
    bytes += record;
  }
  return bytes;
}

}  // namespace vosket::testing
