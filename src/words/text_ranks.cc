#include "words/text_ranks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "words/user_table.h"

namespace vosket {

namespace {

/// Texts this few or fewer are put in order by comparing them.
constexpr std::size_t kFewTexts = 48;
/// The bytes of a text that one pass of the sort below looks at.
constexpr std::size_t kSliceBytes = 8;

/// A row, with the length of its text and eight of its bytes from where the
/// texts being sorted begin to differ, as a big-endian number (zeros after
/// the text's end).
struct TextSlice {
  std::uint64_t Bytes = 0;
  std::uint32_t Row = 0;
  std::uint32_t Length = 0;
};

/// Puts rows[first, last) in CP437 order of text(row), all of whose texts
/// agree in their first `depth` bytes: a radix sort of eight bytes at a
/// time, each run of texts alike in those bytes sorted again from eight
/// bytes further on, so that the texts are read about once per eight bytes
/// they share with others.
template <typename Text>
void SortRowsByText(std::vector<std::uint32_t>& rows, std::vector<TextSlice>& slices,
                    std::vector<TextSlice>& scratch, std::size_t first, std::size_t last,
                    std::size_t depth, const Text& text) {
  const auto from = [](std::size_t at) { return static_cast<std::ptrdiff_t>(at); };
  if (last - first <= kFewTexts) {
    std::sort(rows.begin() + from(first), rows.begin() + from(last),
              [&](std::uint32_t a, std::uint32_t b) {
                // The standard character traits compare char as unsigned char: CP437 order.
                return text(a).substr(depth) < text(b).substr(depth);
              });
    return;
  }
  for (std::size_t at = first; at < last; ++at) {
    const std::string_view view = text(rows[at]);
    std::uint64_t bytes = 0;
    for (std::size_t byte = depth; byte < depth + kSliceBytes; ++byte) {
      bytes = bytes << 8U | (byte < view.size() ? static_cast<unsigned char>(view[byte]) : 0U);
    }
    slices[at] = {bytes, rows[at], static_cast<std::uint32_t>(view.size())};
  }
  // Least significant byte first, each pass stable; a byte alike in every
  // slice needs no pass. One look at the slices counts every byte's values;
  // the passes go from one buffer to the other and back.
  std::array<std::array<std::size_t, 257>, kSliceBytes> starts{};
  for (std::size_t at = first; at < last; ++at) {
    for (std::size_t byte = 0; byte < kSliceBytes; ++byte) {
      ++starts[byte][((slices[at].Bytes >> (8 * byte)) & 0xFFU) + 1];
    }
  }
  TextSlice* source = slices.data() + first;
  TextSlice* target = scratch.data() + first;
  const std::size_t count = last - first;
  for (std::size_t byte = 0; byte < kSliceBytes; ++byte) {
    std::array<std::size_t, 257>& start = starts[byte];
    if (std::find(start.begin(), start.end(), count) != start.end()) continue;
    for (std::size_t digit = 1; digit < start.size(); ++digit) start[digit] += start[digit - 1];
    for (std::size_t at = 0; at < count; ++at) {
      target[start[(source[at].Bytes >> (8 * byte)) & 0xFFU]++] = source[at];
    }
    std::swap(source, target);
  }
  if (source != slices.data() + first) std::copy(source, source + count, slices.data() + first);
  // In a run of equal bytes, the texts that end within them differ only in
  // their length and come first, shortest first; those that go on are
  // sorted from eight bytes further.
  const std::size_t further = depth + kSliceBytes;
  for (std::size_t run = first; run < last;) {
    std::size_t end = run + 1;
    while (end < last && slices[end].Bytes == slices[run].Bytes) ++end;
    std::size_t place = run;
    if (end - run == 1) {
      rows[place] = slices[run].Row;
      run = end;
      continue;
    }
    for (std::size_t length = depth; length <= further; ++length) {
      for (std::size_t at = run; at < end; ++at) {
        if (std::max<std::size_t>(slices[at].Length, depth) == length) {
          rows[place++] = slices[at].Row;
        }
      }
    }
    const std::size_t goingOn = place;
    for (std::size_t at = run; at < end; ++at) {
      if (slices[at].Length > further) rows[place++] = slices[at].Row;
    }
    if (place - goingOn > 1) SortRowsByText(rows, slices, scratch, goingOn, place, further, text);
    run = end;
  }
}

}  // namespace

std::vector<std::uint32_t> RankTexts(std::span<const UserSummary> rows, UserText text) {
  const auto textOf = [rows, text](std::uint32_t row) { return TextOf(rows[row], text); };
  std::vector<std::uint32_t> sorted(rows.size());
  for (std::size_t row = 0; row < sorted.size(); ++row) {
    sorted[row] = static_cast<std::uint32_t>(row);
  }
  std::vector<TextSlice> slices(sorted.size());
  std::vector<TextSlice> scratch(sorted.size());
  SortRowsByText(sorted, slices, scratch, 0, sorted.size(), 0, textOf);
  std::vector<std::uint32_t> ranks(sorted.size(), 0);
  std::uint32_t rank = 0;
  for (std::size_t at = 1; at < sorted.size(); ++at) {
    if (textOf(sorted[at]) != textOf(sorted[at - 1])) ++rank;
    ranks[sorted[at]] = rank;
  }
  return ranks;
}

}  // namespace vosket
