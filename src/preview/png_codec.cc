/*
 * Wraps libpng's simplified png_image interface for both directions. Failures come back as values:
 * a message in Problem when encoding, an empty optional when decoding.
 */
#include "preview/png_codec.h"

#include <png.h>

#include <cstddef>

namespace vosket {

Picture EncodeIndexedPng(const IndexedPicture& picture, std::span<const RgbColour> palette) {
  Picture result;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width);
  image.height = static_cast<png_uint_32>(picture.Height);
  // Three bytes per colour in the order red, green, blue, the layout in which the palette is
  // flattened below.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(palette.size());
  std::vector<std::uint8_t> colourMap;
  for (const RgbColour& colour : palette)
    colourMap.insert(colourMap.end(), colour.begin(), colour.end());
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size; the second one writes. The row stride of 0
  // means rows without padding, so Pixels must hold Width times Height bytes.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.Pixels.data(), 0,
                                colourMap.data()) == 0) {
    result.Problem = image.message;
    return result;
  }
  result.Png.resize(size);
  if (png_image_write_to_memory(&image, result.Png.data(), &size, 0, picture.Pixels.data(), 0,
                                colourMap.data()) == 0) {
    result.Problem = image.message;
    result.Png.clear();
    return result;
  }
  // The call has set size to the bytes really written, and the string is cut to that.
  result.Png.resize(size);
  result.Width = picture.Width;
  result.Height = picture.Height;
  return result;
}

// The caller must keep x and y inside the picture, as no range is checked. In a picture 4 wide,
// the pixel at x 1, y 2 is number 9 and begins at byte 27. The sum is done in size_t so that a
// large picture does not overflow an int.
RgbColour RgbPicture::At(int x, int y) const {
  const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                   static_cast<std::size_t>(x)) *
                  3;
  return {Pixels[at], Pixels[at + 1], Pixels[at + 2]};
}

std::optional<RgbPicture> DecodePng(std::string_view png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) return std::nullopt;
  // Has to stand between the two read calls: the first one fills in the file's own format, and
  // this replaces it with the one wanted. PNG_IMAGE_SIZE below depends on it.
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  picture.Pixels.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.Pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

}  // namespace vosket
