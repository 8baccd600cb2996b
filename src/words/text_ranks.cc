#include "words/text_ranks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/process/parallel_work.h"
#include "words/user_table.h"

namespace vosket {

namespace {

/// Texts this few or fewer are put in order by comparing them.
constexpr std::size_t kFewTexts = 48;
/// The bytes of a text that one pass of the sort below looks at.
constexpr std::size_t kSliceBytes = 8;

/// A text's first two bytes stand each for one of these values: none (the
/// text is shorter) or a byte.
constexpr std::size_t kLeadByteValues = 257;
/// The values of a text's first two bytes together.
constexpr std::size_t kLeads = kLeadByteValues * kLeadByteValues;
/// Runs of leads that the rankings sort side by side: enough to keep every
/// thread busy where the texts' leads are few or uneven.
constexpr std::size_t kRuns = 256;
/// Rows whose leads one part finds.
constexpr std::size_t kLeadPartRows = 4096;

/// A text's first two bytes as one number, in the CP437 order of the texts
/// that begin with them: the empty text first, then by the first byte, a
/// text of one byte before those that go on from it.
std::uint32_t Lead(std::string_view text) {
  const auto value = [text](std::size_t at) -> std::uint32_t {
    return at < text.size() ? static_cast<unsigned char>(text[at]) + 1U : 0U;
  };
  return value(0) * static_cast<std::uint32_t>(kLeadByteValues) + value(1);
}

/// A row, with the length of its text and eight of its bytes from where the
/// texts being sorted begin to differ, as a big-endian number (zeros after
/// the text's end).
/// Plain bytes, made only by assigning all three.
struct TextSlice {
  std::uint64_t Bytes;
  std::uint32_t Row;
  std::uint32_t Length;
};
static_assert(std::is_trivially_default_constructible_v<TextSlice>);

/// Puts rows[first, last) in CP437 order of text(row), all of whose texts
/// agree in their first `depth` bytes: a radix sort of eight bytes at a
/// time, each run of texts alike in those bytes sorted again from eight
/// bytes further on, so that the texts are read about once per eight bytes
/// they share with others.
template <typename Text>
void SortRowsByText(std::vector<std::uint32_t>& rows, std::span<TextSlice> slices,
                    std::span<TextSlice> scratch, std::size_t first, std::size_t last,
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
  const std::size_t count = rows.size();
  // The rows by the first two bytes of their texts, each lead's rows in row
  // order: one look at every row, in the order the rows lie in memory, in
  // parts side by side; then the leads are counted and the rows put apart.
  std::vector<std::uint32_t> leadOf(count);
  const std::size_t parts = (count + kLeadPartRows - 1) / kLeadPartRows;
  RunInParallel(parts, [&](std::size_t part) {
    const std::size_t end = std::min(count, (part + 1) * kLeadPartRows);
    for (std::size_t row = part * kLeadPartRows; row < end; ++row) {
      leadOf[row] = Lead(textOf(static_cast<std::uint32_t>(row)));
    }
  });
  std::vector<std::uint32_t> leadStart(kLeads + 1, 0);
  for (const std::uint32_t lead : leadOf) ++leadStart[lead + 1];
  for (std::size_t lead = 1; lead <= kLeads; ++lead) leadStart[lead] += leadStart[lead - 1];
  std::vector<std::uint32_t> sorted(count);
  {
    std::vector<std::uint32_t> next(leadStart.begin(), leadStart.end() - 1);
    for (std::size_t row = 0; row < count; ++row) {
      sorted[next[leadOf[row]]++] = static_cast<std::uint32_t>(row);
    }
  }
  // The leads in runs of about equal numbers of rows, the runs sorted side
  // by side: each lead's rows from their third byte on, and each row marked
  // where its text differs from the one before it.
  std::vector<std::size_t> runStart{0};
  const std::size_t perRun = std::max<std::size_t>(1, count / kRuns);
  for (std::size_t lead = 0; lead < kLeads; ++lead) {
    if (leadStart[lead + 1] - leadStart[runStart.back()] >= perRun) runStart.push_back(lead + 1);
  }
  if (runStart.back() != kLeads) runStart.push_back(kLeads);
  // Left unmade: each lead's sort makes the slices of its own rows, side by
  // side, so that no one thread touches them all first.
  const std::unique_ptr<TextSlice[]> slices = std::make_unique_for_overwrite<TextSlice[]>(count);
  const std::unique_ptr<TextSlice[]> scratch = std::make_unique_for_overwrite<TextSlice[]>(count);
  std::vector<std::uint8_t> differs(count, 0);
  RunInParallel(runStart.size() - 1, [&](std::size_t run) {
    for (std::size_t lead = runStart[run]; lead < runStart[run + 1]; ++lead) {
      const std::size_t first = leadStart[lead];
      const std::size_t last = leadStart[lead + 1];
      if (first == last) continue;
      // A lead of a text shorter than two bytes is the whole text: its rows are alike.
      if (last - first > 1 && lead % kLeadByteValues != 0) {
        SortRowsByText(sorted, {slices.get(), count}, {scratch.get(), count}, first, last, 2,
                       textOf);
      }
      differs[first] = first > 0 ? 1 : 0;
      for (std::size_t at = first + 1; at < last; ++at) {
        differs[at] = textOf(sorted[at]) != textOf(sorted[at - 1]) ? 1 : 0;
      }
    }
  });
  std::vector<std::uint32_t> ranks(count, 0);
  std::uint32_t rank = 0;
  for (std::size_t at = 0; at < count; ++at) {
    rank += differs[at];
    ranks[sorted[at]] = rank;
  }
  return ranks;
}

}  // namespace vosket
