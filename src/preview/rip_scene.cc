#include "preview/rip_scene.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vosket {

const std::array<RgbColour, 16> kEgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

namespace {

/// The fill patterns of the BGI, which RIPscrip numbers the same way: row y
/// of the pattern, bit 7 - x set where the fill colour goes (the background
/// colour elsewhere), repeated every 8 pixels from the corner of the screen.
constexpr std::array<std::array<std::uint8_t, 8>, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // slashes
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // backslashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
}};

constexpr int kSolidFill = 1;
constexpr std::uint64_t kScreenPixels = std::uint64_t{RipScene::kWidth} * RipScene::kHeight;
/// The most drawing one scene gets, in pixels drawn or looked at: as much as
/// painting the whole screen this many times. The Top-15 scripts use a few;
/// a script that asks for more (a huge text scale, fill after fill) stops
/// there rather than take minutes.
constexpr std::uint64_t kMostScreens = 128;
constexpr std::uint64_t kMostWork = kMostScreens * kScreenPixels;
constexpr int kBevelFlag = 512;
constexpr int kLabelShadowFlag = 32;

/// One RIPscrip number of `width` base-36 digits (0-9, then A-Z).
std::optional<int> MegaNumber(std::string_view text, std::size_t& at, std::size_t width) {
  if (text.size() - std::min(at, text.size()) < width) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const char c = text[at + i];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'Z') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'z') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 36 + digit;
  }
  at += width;
  return value;
}

/// The numbers of a command's parameters, each of the given width; none when
/// one is missing or not a number.
std::optional<std::vector<int>> Numbers(std::string_view text,
                                        std::initializer_list<std::size_t> widths,
                                        std::size_t& at) {
  std::vector<int> numbers;
  for (const std::size_t width : widths) {
    const std::optional<int> number = MegaNumber(text, at, width);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

/// A text parameter without the "\" that RIPscrip puts before "\", "|" and "!".
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

/// Hands the commands of the script in order to `run` until it returns
/// false: each line that starts with "!" holds commands that each start with
/// a "|" that no "\" escapes; a "\" at the end of a line continues it on the
/// next.
void ForEachCommand(std::string_view script, const std::function<bool(const std::string&)>& run) {
  std::string line;
  bool going = true;
  auto finishLine = [&] {
    if (going && !line.empty() && line.front() == '!') {
      std::string command;
      bool open = false;
      for (std::size_t i = 1; i < line.size() && going; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          command += line[i];
          command += line[++i];
        } else if (line[i] == '|') {
          if (open) going = run(command);
          command.clear();
          open = true;
        } else {
          command += line[i];
        }
      }
      if (open && going) going = run(command);
    }
    line.clear();
  };
  for (std::size_t i = 0; i < script.size() && going; ++i) {
    const char c = script[i];
    if (c == '\\' && i + 1 < script.size() && (script[i + 1] == '\r' || script[i + 1] == '\n')) {
      const bool crlf = script[i + 1] == '\r' && i + 2 < script.size() && script[i + 2] == '\n';
      i += crlf ? 2 : 1;
    } else if (c == '\\' && i + 1 < script.size()) {
      line += c;
      line += script[++i];
    } else if (c == '\r' || c == '\n') {
      finishLine();
    } else {
      line += c;
    }
  }
  finishLine();
}

struct ButtonStyle {
  int Width = 0;
  int Height = 0;
  int Flags = 0;
  int BevelSize = 0;
  int LabelColour = 15;
  int ShadowColour = 0;
  int BrightColour = 15;
  int DarkColour = 8;
  int SurfaceColour = 7;
  int CornerColour = 7;
};

class Painter {
 public:
  explicit Painter(const Font8x8& glyphs) : glyphs_(glyphs) {
    scene_.Picture.Width = RipScene::kWidth;
    scene_.Picture.Height = RipScene::kHeight;
    scene_.Picture.Pixels.assign(Index(0, RipScene::kHeight), 0);
  }

  /// False once the scene has ended.
  bool Run(const std::string& command);
  /// True once the drawing asked for has reached kMostWork.
  [[nodiscard]] bool Exhausted() const { return work_ >= kMostWork; }
  void StopAt(std::size_t command) { scene_.StoppedAt = command; }
  RipScene Take() { return std::move(scene_); }

 private:
  // A colour number counts by its low four bits, the EGA's: the Top-15
  // scripts of the DOS program ask for 1Q (62), which is yellow (14).
  static int Colour(int value) { return value & 15; }
  static bool Inside(int x, int y) {
    return x >= 0 && y >= 0 && x < RipScene::kWidth && y < RipScene::kHeight;
  }
  /// The place of pixel x, y (both on the screen) in the picture.
  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(RipScene::kWidth) +
           static_cast<std::size_t>(x);
  }
  std::uint8_t& Pixel(int x, int y) { return scene_.Picture.Pixels[Index(x, y)]; }
  void Plot(int x, int y, int colour) {
    ++work_;
    if (Inside(x, y)) Pixel(x, y) = static_cast<std::uint8_t>(colour);
  }
  void Clear() {
    work_ += kScreenPixels;
    std::fill(scene_.Picture.Pixels.begin(), scene_.Picture.Pixels.end(), 0);
  }
  void Reset();
  void Rectangle(int x0, int y0, int x1, int y1, int colour);
  void Bar(int x0, int y0, int x1, int y1, int colour);
  void FloodFill(int x, int y, int border);
  [[nodiscard]] int TextScale() const { return fontNumber_ == 0 ? std::max(1, fontSize_) : 1; }
  void Text(std::int64_t x, std::int64_t y, std::string_view text, int colour);
  void Button(int x0, int y0, int x1, int y1, std::string_view text);
  void NoteLeftOut(std::string_view name);

  const Font8x8& glyphs_;
  RipScene scene_;
  int colour_ = 15;
  int fillPattern_ = kSolidFill;
  int fillColour_ = 15;
  int fontNumber_ = 0;
  int fontSize_ = 1;
  ButtonStyle buttonStyle_;
  std::set<std::string, std::less<>> leftOutSeen_;
  /// The pixels the script has asked to be drawn or looked at so far.
  std::uint64_t work_ = 0;
};

void Painter::Reset() {
  Clear();
  colour_ = 15;
  fillPattern_ = kSolidFill;
  fillColour_ = 15;
  fontNumber_ = 0;
  fontSize_ = 1;
  buttonStyle_ = ButtonStyle{};
}

void Painter::Rectangle(int x0, int y0, int x1, int y1, int colour) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  for (int x = x0; x <= x1; ++x) {
    Plot(x, y0, colour);
    Plot(x, y1, colour);
  }
  for (int y = y0; y <= y1; ++y) {
    Plot(x0, y, colour);
    Plot(x1, y, colour);
  }
}

void Painter::Bar(int x0, int y0, int x1, int y1, int colour) {
  const int left = std::max(0, x0);
  const int right = std::min(x1, RipScene::kWidth - 1);
  const int top = std::max(0, y0);
  const int bottom = std::min(y1, RipScene::kHeight - 1);
  if (left > right || top > bottom) return;
  work_ +=
      static_cast<std::uint64_t>(right - left + 1) * static_cast<std::uint64_t>(bottom - top + 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) Pixel(x, y) = static_cast<std::uint8_t>(colour);
  }
}

void Painter::FloodFill(int x, int y, int border) {
  if (!Inside(x, y) || Pixel(x, y) == border) return;
  work_ += kScreenPixels;  // the map of the region
  // The region is found first and painted after, so that the pattern's own
  // pixels never stop the fill.
  std::vector<bool> inRegion(scene_.Picture.Pixels.size(), false);
  std::vector<std::pair<int, int>> pending = {{x, y}};
  std::vector<std::pair<int, int>> region;
  while (!pending.empty()) {
    const auto [px, py] = pending.back();
    pending.pop_back();
    ++work_;
    if (!Inside(px, py)) continue;
    const std::size_t at = Index(px, py);
    if (inRegion[at] || Pixel(px, py) == border) continue;
    inRegion[at] = true;
    region.emplace_back(px, py);
    pending.emplace_back(px + 1, py);
    pending.emplace_back(px - 1, py);
    pending.emplace_back(px, py + 1);
    pending.emplace_back(px, py - 1);
  }
  const auto& pattern =
      kFillPatterns[static_cast<std::size_t>(fillPattern_ < 12 ? fillPattern_ : kSolidFill)];
  for (const auto& [px, py] : region) {
    const bool lit = ((pattern[static_cast<std::size_t>(py % 8)] >> (7 - px % 8)) & 1) != 0;
    Pixel(px, py) = static_cast<std::uint8_t>(lit ? fillColour_ : 0);
  }
}

void Painter::Text(std::int64_t x, std::int64_t y, std::string_view text, int colour) {
  // Each lit pixel of a glyph is a square of scale x scale pixels; only the
  // part of it on the screen is drawn, and glyphs wholly off the screen are
  // skipped, so that a large scale costs no more than the screen's pixels.
  const std::int64_t scale = TextScale();
  const std::int64_t cell = 8 * scale;
  const std::int64_t first = x >= 0 ? 0 : -x / cell;
  for (auto i = static_cast<std::size_t>(first); i < text.size(); ++i) {
    const std::int64_t left = x + static_cast<std::int64_t>(i) * cell;
    if (left >= RipScene::kWidth) break;
    const auto glyph = static_cast<std::uint8_t>(text[i]);
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        ++work_;
        if (!glyphs_.Lit(glyph, gx, gy)) continue;
        const std::int64_t x0 = std::max<std::int64_t>(0, left + gx * scale);
        const std::int64_t y0 = std::max<std::int64_t>(0, y + gy * scale);
        const std::int64_t x1 = std::min<std::int64_t>(RipScene::kWidth, left + (gx + 1) * scale);
        const std::int64_t y1 = std::min<std::int64_t>(RipScene::kHeight, y + (gy + 1) * scale);
        for (std::int64_t py = y0; py < y1; ++py) {
          for (std::int64_t px = x0; px < x1; ++px)
            Pixel(static_cast<int>(px), static_cast<int>(py)) = static_cast<std::uint8_t>(colour);
        }
        if (x1 > x0 && y1 > y0) work_ += static_cast<std::uint64_t>((x1 - x0) * (y1 - y0));
      }
    }
  }
}

void Painter::Button(int x0, int y0, int x1, int y1, std::string_view text) {
  const ButtonStyle& style = buttonStyle_;
  if (style.Width > 0 && style.Height > 0) {
    x1 = x0 + style.Width - 1;
    y1 = y0 + style.Height - 1;
  }
  Bar(x0, y0, x1, y1, style.SurfaceColour);
  if ((style.Flags & kBevelFlag) != 0) {
    // Lit from the top left: the bevel round the button is bright above and
    // to the left, dark below and to the right.
    for (int i = 1; i <= style.BevelSize; ++i) {
      for (int x = x0 - i; x <= x1 + i; ++x) {
        Plot(x, y0 - i, style.BrightColour);
        Plot(x, y1 + i, style.DarkColour);
      }
      for (int y = y0 - i; y <= y1 + i; ++y) {
        Plot(x0 - i, y, style.BrightColour);
        Plot(x1 + i, y, style.DarkColour);
      }
      Plot(x1 + i, y0 - i, style.CornerColour);
      Plot(x0 - i, y1 + i, style.CornerColour);
    }
  }
  // The text is icon "<>" label "<>" what the button sends; the label is centred.
  const std::size_t first = text.find("<>");
  if (first == std::string_view::npos) return;
  std::string_view label = text.substr(first + 2);
  label = label.substr(0, label.find("<>"));
  // A label wider than the button starts to its left, so that its middle is centred.
  const std::int64_t width = static_cast<std::int64_t>(label.size()) * 8 * TextScale();
  const std::int64_t x = x0 + (x1 - x0 + 1 - width) / 2;
  const std::int64_t y = y0 + (y1 - y0 + 1 - 8 * TextScale()) / 2;
  if ((style.Flags & kLabelShadowFlag) != 0) Text(x + 1, y + 1, label, style.ShadowColour);
  Text(x, y, label, style.LabelColour);
}

void Painter::NoteLeftOut(std::string_view name) {
  if (!leftOutSeen_.emplace(name).second) return;
  std::string& leftOut = scene_.LeftOut;
  if (!leftOut.empty()) leftOut += ' ';
  leftOut += name;
}

bool Painter::Run(const std::string& command) {
  if (command.empty()) return true;
  const bool levelOne = command[0] == '1' && command.size() >= 2;
  const std::string_view name = std::string_view(command).substr(0, levelOne ? 2 : 1);
  const std::string_view rest = std::string_view(command).substr(name.size());
  std::size_t at = 0;
  if (name == "#") return false;
  if (name == "*") {
    Reset();
  } else if (name == "e") {
    Clear();
  } else if (name == "c") {
    if (const auto n = Numbers(rest, {2}, at)) colour_ = Colour((*n)[0]);
  } else if (name == "S") {
    if (const auto n = Numbers(rest, {2, 2}, at)) {
      fillPattern_ = (*n)[0];
      fillColour_ = Colour((*n)[1]);
    }
  } else if (name == "R") {
    if (const auto n = Numbers(rest, {2, 2, 2, 2}, at)) {
      Rectangle((*n)[0], (*n)[1], (*n)[2], (*n)[3], colour_);
    }
  } else if (name == "F") {
    if (const auto n = Numbers(rest, {2, 2, 2}, at)) FloodFill((*n)[0], (*n)[1], Colour((*n)[2]));
  } else if (name == "Y") {
    if (const auto n = Numbers(rest, {2, 2, 2, 2}, at)) {
      fontNumber_ = (*n)[0];
      fontSize_ = (*n)[2];
    }
  } else if (name == "@") {
    if (const auto n = Numbers(rest, {2, 2}, at)) {
      const std::string text = Unescaped(rest.substr(at));
      if (scene_.Title.empty()) {
        for (const char c : text) {
          if (c == ' ' && (scene_.Title.empty() || scene_.Title.back() == ' ')) continue;
          scene_.Title += c;
        }
        if (!scene_.Title.empty() && scene_.Title.back() == ' ') scene_.Title.pop_back();
      }
      Text((*n)[0], (*n)[1], text, colour_);
    }
  } else if (name == "1B") {
    if (const auto n = Numbers(rest, {2, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, at)) {
      const std::vector<int>& v = *n;
      buttonStyle_ = ButtonStyle{.Width = v[0],
                                 .Height = v[1],
                                 .Flags = v[3],
                                 .BevelSize = v[4],
                                 .LabelColour = Colour(v[5]),
                                 .ShadowColour = Colour(v[6]),
                                 .BrightColour = Colour(v[7]),
                                 .DarkColour = Colour(v[8]),
                                 .SurfaceColour = Colour(v[9]),
                                 .CornerColour = Colour(v[13])};
    }
  } else if (name == "1U") {
    if (const auto n = Numbers(rest, {2, 2, 2, 2, 2, 1, 1}, at)) {
      Button((*n)[0], (*n)[1], (*n)[2], (*n)[3], Unescaped(rest.substr(at)));
    }
  } else {
    NoteLeftOut(name);
  }
  return true;
}

}  // namespace

RipScene DrawRipScene(std::string_view script, const Font8x8& font) {
  Painter painter(font);
  std::size_t count = 0;
  ForEachCommand(script, [&](const std::string& command) {
    ++count;
    if (painter.Exhausted()) {
      painter.StopAt(count);
      return false;
    }
    return painter.Run(command);
  });
  return painter.Take();
}

}  // namespace vosket
