#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/process/clock.h"
#include "preview/bulletin_roles.h"

namespace vosket {

/// One bulletin on the gallery page.
struct GalleryCard {
  std::string FileName;    // as on disk
  std::uint64_t Size = 0;  // bytes
  DateTime Made;           // when the bulletin was written (its modification time)
  BulletinGroup Group = BulletinGroup::Others;
  std::string Title;        // UTF-8: what the bulletin is; empty for its file name
  std::string FirstWords;   // CP437: the first words the screen shows, the picture's alt text
  std::string PictureName;  // the PNG beside the page; empty when there is none
  int Width = 0;            // the PNG's size in pixels
  int Height = 0;
  std::string Note;  // UTF-8: a remark under the picture, or why there is none
  /// UTF-8: a remark that holds for every picture of its kind, written once
  /// under the heading of the card's group.
  std::string KindNote;
};

/// The page: a plain HTML document that needs nothing but the PNGs beside it,
/// a card per bulletin in the given order, under the heading of its group
/// (cards of one group come together) with the kind notes of its cards once
/// each, laid out in as many columns as the pictures fit at their own size.
/// It is titled "Bulletins of " + `boardName` (UTF-8), or "Bulletins" when
/// the name is empty.
std::string GalleryPage(std::span<const GalleryCard> cards, std::string_view boardName,
                        const DateTime& made);

/// Text for HTML: & < > " and ' as entities.
std::string HtmlEscaped(std::string_view utf8);
/// A file name as a relative URL: every byte but letters, digits and - . _ ~
/// as %XX, so that no name can leave the folder or break the attribute.
std::string UrlEscaped(std::string_view name);

}  // namespace vosket
