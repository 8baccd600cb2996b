#pragma once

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

}  // namespace vosket::testing
