#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The records' text is compared upper-cased; UpperCase is the platform's.
#include "text/upper_case.h"

namespace vosket {

// Little-endian integers and length-prefixed CP437 strings inside a record's
// raw bytes. A string of capacity N takes N + 1 bytes: the length byte, then
// the characters; bytes after the n-th character carry no meaning.

/// A string field: `Capacity` characters after a length byte at `Offset`.
struct StringField {
  std::size_t Offset;
  std::size_t Capacity;
  [[nodiscard]] constexpr std::size_t End() const { return Offset + Capacity + 1; }
};

/// A fixed-width field (an integer, a byte or a set) of `Width` bytes at `Offset`.
struct BytesField {
  std::size_t Offset;
  std::size_t Width;
  [[nodiscard]] constexpr std::size_t End() const { return Offset + Width; }
};

/// True when every field ends inside a record of `recordSize` bytes. Each
/// record checks its field table with it in a static_assert, so an accessor
/// can never reach past its record.
template <typename... Fields>
constexpr bool FieldsFit(std::size_t recordSize, Fields... fields) {
  return ((fields.End() <= recordSize) && ...);
}

std::uint8_t ReadU8(std::span<const std::uint8_t> raw, std::size_t offset);
std::uint16_t ReadU16(std::span<const std::uint8_t> raw, std::size_t offset);
std::int32_t ReadI32(std::span<const std::uint8_t> raw, std::size_t offset);
void WriteU8(std::span<std::uint8_t> raw, std::size_t offset, std::uint8_t value);
void WriteU16(std::span<std::uint8_t> raw, std::size_t offset, std::uint16_t value);
void WriteI32(std::span<std::uint8_t> raw, std::size_t offset, std::int32_t value);

/// The string at `offset`; a stored length above `capacity` is cut to it, and
/// nothing past the field is read.
std::string ReadShortString(std::span<const std::uint8_t> raw, std::size_t offset,
                            std::size_t capacity);
/// The same string as a view of the record's bytes, valid while they are.
std::string_view ReadShortStringView(std::span<const std::uint8_t> raw, std::size_t offset,
                                     std::size_t capacity);
/// Stores `value` cut to `capacity`; the bytes after it in the field are left as they were.
void WriteShortString(std::span<std::uint8_t> raw, std::size_t offset, std::size_t capacity,
                      std::string_view value);

/// Element e of a set field is bit (e mod 8) of byte (e div 8).
bool ReadSetElement(std::span<const std::uint8_t> raw, std::size_t offset, unsigned element);
void WriteSetElement(std::span<std::uint8_t> raw, std::size_t offset, unsigned element, bool on);

}  // namespace vosket
