#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "preview/bulletin_text.h"
#include "preview/png_codec.h"

namespace vosket {

/// The tallest text picture made: 2,000 rows of 16 pixels. A taller bulletin
/// (a user list of many thousands of users) gets no picture rather than one
/// that takes unbounded memory and that no browser shows whole.
inline constexpr std::size_t kMostPictureRows = 2000;
/// A bulletin file larger than this is not read at all.
inline constexpr std::size_t kMostBulletinBytes = std::size_t{64} << 20;

/// What the preview makes of one bulletin.
struct BulletinPicture {
  Picture Image;      // its Problem says why there is none
  std::string Title;  // CP437; empty when the bulletin has none
  std::string Note;   // UTF-8: how this picture falls short of the real screen
  /// UTF-8: how every picture of its kind falls short, which the gallery says
  /// once for the group rather than on each card.
  std::string KindNote;
};

/// Draws one bulletin: text kinds as the 80-column VGA text screen of a
/// caller, .RIP as the scene a RIPscrip client draws. `name` is the file's
/// name for the messages.
BulletinPicture DrawBulletin(std::string_view name, BulletinKind kind, std::string_view bytes);

}  // namespace vosket
