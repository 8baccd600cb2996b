#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace vosket::fuzzing {

/// Record `index` of the input cut into records of Record::kSize bytes; a
/// short last record is padded with zeros.
template <typename Record>
Record RecordAt(std::span<const std::uint8_t> input, std::size_t index) {
  Record record;
  const std::size_t start = index * Record::kSize;
  if (start >= input.size()) return record;
  const std::size_t length = std::min(Record::kSize, input.size() - start);
  std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(start), length, record.Raw.begin());
  return record;
}

/// How many records the input holds, a short last one included.
template <typename Record>
std::size_t RecordsIn(std::span<const std::uint8_t> input) {
  return (input.size() + Record::kSize - 1) / Record::kSize;
}

/// A broken promise of the code under test: the fuzzer reports it as a crash.
inline void Expect(bool holds) {
  if (!holds) std::abort();
}

}  // namespace vosket::fuzzing
