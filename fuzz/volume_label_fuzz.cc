// A CD's label from the disc's own bytes: the input as an ISO 9660 volume
// descriptor, as a FAT boot sector and as the text of /proc/self/mountinfo.
// Each label is at most its field, without padding, or none.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_main.h"
#include "platform/paths/volume_label.h"
#include "record_input.h"

using vosket::fuzzing::Expect;

namespace {

void ExpectTrimmed(const std::optional<std::string>& label, std::size_t field) {
  if (!label) return;
  Expect(!label->empty() && label->size() <= field);
  Expect(label->back() != ' ' && label->back() != '\0');
}

}  // namespace

void FuzzOne(std::span<const std::uint8_t> input) {
  constexpr std::size_t kIsoIdentifier = 32;
  constexpr std::size_t kFatLabel = 11;
  ExpectTrimmed(vosket::Iso9660VolumeLabel(input), kIsoIdentifier);
  ExpectTrimmed(vosket::FatVolumeLabel(input), kFatLabel);
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  (void)vosket::MountSource(text, "/media/cdrom");
  (void)vosket::MountSource(text, "");
}
