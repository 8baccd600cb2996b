/*
 * Decodes and patches little-endian integers, length-prefixed strings and bit sets in place,
 * inside a span of bytes the caller owns. Integer and set access first turns an offset and an
 * index into a position through After, which gives the span's size for anything outside, and a
 * bounds check then reads 0 or drops the write. The string functions test the offset once, limit
 * the length to what is left, and index the span directly. No state is kept between calls.
 */
#include "bbsdata/record_bytes.h"

#include <algorithm>

namespace vosket {

namespace {

// Bytes past the end of the span read as 0 and are never written.
std::uint8_t ByteAt(std::span<const std::uint8_t> raw, std::size_t offset) {
  return offset < raw.size() ? raw[offset] : std::uint8_t{0};
}

void PutByte(std::span<std::uint8_t> raw, std::size_t offset, std::uint8_t value) {
  if (offset < raw.size()) raw[offset] = value;
}

// The offset of byte `index` after `offset`, or the span's size when that
// would overflow, so that a huge offset reads as nothing.
std::size_t After(std::span<const std::uint8_t> raw, std::size_t offset, std::size_t index) {
  // Testing the offset first keeps the subtraction from wrapping, and the sum is formed only once
  // it is known to fit. In a span of 3 bytes, offset 2 with index 1 gives 3, which ByteAt and
  // PutByte both reject.
  return offset < raw.size() && index < raw.size() - offset ? offset + index : raw.size();
}

}  // namespace

std::uint8_t ReadU8(std::span<const std::uint8_t> raw, std::size_t offset) {
  return ByteAt(raw, offset);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> raw, std::size_t offset) {
  const auto low = static_cast<unsigned>(ByteAt(raw, offset));
  const auto high = static_cast<unsigned>(ByteAt(raw, After(raw, offset, 1)));
  return static_cast<std::uint16_t>(low | (high << 8U));
}

std::int32_t ReadI32(std::span<const std::uint8_t> raw, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // The byte is widened to 32 unsigned bits before the shift, since a promoted int shifted by 24
    // could run into the sign bit.
    value |= static_cast<std::uint32_t>(ByteAt(raw, After(raw, offset, i))) << (8U * i);
  }
  return static_cast<std::int32_t>(value);
}

void WriteU8(std::span<std::uint8_t> raw, std::size_t offset, std::uint8_t value) {
  PutByte(raw, offset, value);
}

void WriteU16(std::span<std::uint8_t> raw, std::size_t offset, std::uint16_t value) {
  PutByte(raw, offset, static_cast<std::uint8_t>(value & 0xFFU));
  PutByte(raw, After(raw, offset, 1), static_cast<std::uint8_t>(value >> 8U));
}

void WriteI32(std::span<std::uint8_t> raw, std::size_t offset, std::int32_t value) {
  // Shifting an unsigned copy yields the two's-complement bytes: -2 becomes 0xFFFFFFFE and is
  // stored as FE FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) {
    PutByte(raw, After(raw, offset, i), static_cast<std::uint8_t>((bits >> (8U * i)) & 0xFFU));
  }
}

std::string_view ReadShortStringView(std::span<const std::uint8_t> raw, std::size_t offset,
                                     std::size_t capacity) {
  if (offset >= raw.size()) return {};
  // The test above guarantees a length byte, so the - 1 cannot wrap; when that byte is the span's
  // last, nothing is left and the string is empty.
  const std::size_t available = raw.size() - offset - 1;
  const std::size_t length = std::min({std::size_t{raw[offset]}, capacity, available});
  return {reinterpret_cast<const char*>(raw.data() + offset + 1), length};
}

std::string ReadShortString(std::span<const std::uint8_t> raw, std::size_t offset,
                            std::size_t capacity) {
  return std::string(ReadShortStringView(raw, offset, capacity));
}

void WriteShortString(std::span<std::uint8_t> raw, std::size_t offset, std::size_t capacity,
                      std::string_view value) {
  if (offset >= raw.size()) return;
  const std::size_t available = raw.size() - offset - 1;
  // The limit of 255 is what one length byte can hold. Without it, 290 characters in a large
  // enough field would be recorded as 290 mod 256 = 34.
  const std::size_t length = std::min({value.size(), capacity, available, std::size_t{255}});
  raw[offset] = static_cast<std::uint8_t>(length);
  for (std::size_t i = 0; i < length; ++i) {
    raw[offset + 1 + i] = static_cast<std::uint8_t>(value[i]);
  }
}

bool ReadSetElement(std::span<const std::uint8_t> raw, std::size_t offset, unsigned element) {
  const std::uint8_t byte = ByteAt(raw, After(raw, offset, element / 8U));
  return (byte & (1U << (element % 8U))) != 0;
}

void WriteSetElement(std::span<std::uint8_t> raw, std::size_t offset, unsigned element, bool on) {
  const std::size_t at = After(raw, offset, element / 8U);
  // An element outside the span must stop here, because the lines below index the span without a
  // check.
  if (at >= raw.size()) return;
  const auto mask = static_cast<std::uint8_t>(1U << (element % 8U));
  raw[at] = on ? static_cast<std::uint8_t>(raw[at] | mask)
               : static_cast<std::uint8_t>(raw[at] & static_cast<std::uint8_t>(~mask));
}

}  // namespace vosket
