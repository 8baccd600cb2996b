#include "preview/gallery_page.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "text/cp437.h"

namespace vosket {

namespace {

std::string WithThousands(std::uint64_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string Stamp(const DateTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.Year, time.Month, time.Day,
                time.Hour, time.Minute);
  return text;
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t more = 0;
    if (lead < 0x80) {
      more = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
    } else {
      return false;
    }
    if (text.size() - i <= more) return more == 0;
    for (std::size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

/// Host file names are bytes; one that is not UTF-8 is shown as CP437, as the
/// DOS program that wrote it would have meant it.
std::string NameAsUtf8(std::string_view name) {
  return IsUtf8(name) ? std::string(name) : Cp437GlyphsToUtf8(name);
}

// The screens are 720 pixels wide (the RIPscrip scenes 640): a column is as
// wide as a card round a screen at its own size, so a wide window holds as
// many side by side as fit, and a narrow one a single column in which a
// picture is only ever made smaller, as far as the window needs.
constexpr std::string_view kStyle = R"(
body { background: #1c1c1c; color: #dcdcdc; font-family: sans-serif; margin: 24px; }
h1 { font-size: 1.4em; margin: 0 0 0.2em 0; }
h2 { font-size: 1.2em; margin: 1.2em 0 0.6em 0; color: #f0f0f0; }
p.made { color: #a0a0a0; margin: 0 0 1em 0; }
div.cards { display: grid; gap: 24px; align-items: start;
  grid-template-columns: repeat(auto-fill, minmax(min(100%, 746px), 1fr)); }
article { box-sizing: border-box; min-width: 0; background: #2a2a2a; border: 1px solid #444;
  padding: 12px; }
article h3 { font-size: 1.05em; margin: 0 0 0.4em 0; }
article h3 span.file { font-weight: normal; color: #a0a0a0; margin-left: 0.5em; }
article img { display: block; max-width: 100%; height: auto; }
article p { margin: 0.4em 0 0 0; font-size: 0.9em; }
p.facts { color: #a0a0a0; }
p.note { color: #e0c060; }
a { color: #8cc8ff; }
)";

/// The kind notes of the group that `cards` starts with, each once, in the
/// order of the cards.
std::string GroupNotes(std::span<const GalleryCard> cards) {
  std::vector<std::string_view> notes;
  for (const GalleryCard& card : cards) {
    if (card.Group != cards.front().Group) break;
    if (!card.KindNote.empty() &&
        std::find(notes.begin(), notes.end(), card.KindNote) == notes.end()) {
      notes.push_back(card.KindNote);
    }
  }
  std::string text;
  for (const std::string_view note : notes) {
    text += "<p class=\"note\">" + HtmlEscaped(note) + "</p>\n";
  }
  return text;
}

}  // namespace

std::string HtmlEscaped(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      case '\'':
        text += "&#39;";
        break;
      default:
        text += c;
    }
  }
  return text;
}

std::string UrlEscaped(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                       byte == '~';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 15];
    }
  }
  return url;
}

std::string GalleryPage(std::span<const GalleryCard> cards, std::string_view boardName,
                        const DateTime& made) {
  const std::string pageTitle =
      boardName.empty() ? "Bulletins" : "Bulletins of " + HtmlEscaped(boardName);
  std::string page;
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<title>" + pageTitle + "</title>\n";
  page += "<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  page += "<h1>" + pageTitle + "</h1>\n";
  page += "<p class=\"made\">" + WithThousands(cards.size()) +
          (cards.size() == 1 ? " bulletin" : " bulletins") + ", as a caller's screen shows them; " +
          "gallery made " + Stamp(made) + "</p>\n<main>\n";
  const GalleryCard* previous = nullptr;
  for (std::size_t index = 0; index < cards.size(); ++index) {
    const GalleryCard& card = cards[index];
    if (previous == nullptr || previous->Group != card.Group) {
      if (previous != nullptr) page += "</div>\n</section>\n";
      page += "<section>\n<h2>" + HtmlEscaped(GroupHeading(card.Group)) + "</h2>\n";
      page += GroupNotes(cards.subspan(index));
      page += "<div class=\"cards\">\n";
    }
    previous = &card;
    const std::string name = HtmlEscaped(NameAsUtf8(card.FileName));
    const std::string title = HtmlEscaped(card.Title);
    page += "<article>\n<h3>";
    if (title.empty()) {
      page += name;
    } else {
      page += title;
      page += " <span class=\"file\">";
      page += name;
      page += "</span>";
    }
    page += "</h3>\n";
    if (!card.PictureName.empty()) {
      std::string alt = HtmlEscaped(Cp437GlyphsToUtf8(card.FirstWords));
      if (alt.empty()) alt = title.empty() ? name : title;
      const std::string url = UrlEscaped(card.PictureName);
      page += "<a href=\"";
      page += url;
      page += "\"><img src=\"";
      page += url;
      page += "\" width=\"";
      page += std::to_string(card.Width);
      page += "\" height=\"";
      page += std::to_string(card.Height);
      page += "\" alt=\"";
      page += alt;
      page += "\"></a>\n";
    }
    page += "<p class=\"facts\">";
    page += WithThousands(card.Size);
    page += card.Size == 1 ? " byte" : " bytes";
    page += " &middot; made ";
    page += Stamp(card.Made);
    page += "</p>\n";
    if (!card.Note.empty()) page += "<p class=\"note\">" + HtmlEscaped(card.Note) + "</p>\n";
    page += "</article>\n";
  }
  if (previous != nullptr) page += "</div>\n</section>\n";
  page += "</main>\n</body>\n</html>\n";
  return page;
}

}  // namespace vosket
