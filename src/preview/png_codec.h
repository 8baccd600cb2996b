#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vosket {

/// A picture for the gallery: its PNG bytes and size, or why there is none.
struct Picture {
  std::string Png;
  int Width = 0;
  int Height = 0;
  std::string Problem;  // empty when the picture was drawn
};

using RgbColour = std::array<std::uint8_t, 3>;

/// A picture of colour numbers, row by row, and the colour of each number.
struct IndexedPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

/// The picture as PNG bytes with `palette` as its colour map.
Picture EncodeIndexedPng(const IndexedPicture& picture, std::span<const RgbColour> palette);

/// A decoded PNG: three bytes (red, green, blue) per pixel, row by row.
struct RgbPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;

  [[nodiscard]] RgbColour At(int x, int y) const;
};

/// The pixels of PNG bytes; none when they are not a PNG.
std::optional<RgbPicture> DecodePng(std::string_view png);

}  // namespace vosket
