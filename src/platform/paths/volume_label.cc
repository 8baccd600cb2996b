/*
 * Finds the volume label of a drive or of a file system image. VolumeLabel takes the label from
 * the environment or else asks the host; ImageLabel fetches sectors through the caller's callback
 * and hands them to the ISO 9660 parser, then to the FAT one. The parsers see only bytes and
 * MountSource only text, so opening devices and files is left to the host's own code.
 */
#include "platform/paths/volume_label.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/process/environment.h"

namespace vosket {

namespace {

constexpr std::size_t kIsoSectorSize = 2048;
/// The volume descriptors start at sector 16, after the system area.
constexpr std::size_t kFirstDescriptorSector = 16;
/// A disc has a few descriptors (primary, boot record, Joliet, terminator);
/// the search stops after this many.
constexpr std::size_t kMostDescriptors = 32;
constexpr std::uint8_t kPrimaryDescriptor = 1;
constexpr std::uint8_t kTerminatorDescriptor = 255;
constexpr std::size_t kVolumeIdentifierOffset = 40;
constexpr std::size_t kVolumeIdentifierSize = 32;

constexpr std::size_t kBootSectorSize = 512;
constexpr std::uint8_t kExtendedBootSignature = 0x29;
constexpr std::size_t kFatLabelSize = 11;

// Does not check bounds: the caller makes sure that offset + 1 lies inside the span. The bytes 00
// 02 give 0x0200, which is 512.
std::uint16_t ReadLittle16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

/// The text of a blank-padded field without its trailing blanks and NULs;
/// none when nothing is left.
std::optional<std::string> PaddedText(std::span<const std::uint8_t> field) {
  std::string text(field.begin(), field.end());
  // The length 2 keeps the NUL in the set; without it the view would end at the NUL and hold just
  // the blank.
  const std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  if (end == std::string::npos) return std::nullopt;
  text.resize(end + 1);
  return text;
}

// Byte 0 is the descriptor's type, bytes 1 to 5 the identifier and byte 6 the version. The size
// check also covers the label field that Iso9660VolumeLabel cuts out later, bytes 40 to 71.
bool IsDescriptor(std::span<const std::uint8_t> sector) {
  constexpr std::string_view kStandardIdentifier = "CD001";
  if (sector.size() < kIsoSectorSize) return false;
  for (std::size_t i = 0; i < kStandardIdentifier.size(); ++i) {
    if (sector[1 + i] != static_cast<std::uint8_t>(kStandardIdentifier[i])) return false;
  }
  return sector[6] == 1;  // the descriptor version
}

// Starts at byte 32768 (16 * 2048) and steps over descriptors of other types until the primary
// one. A failed read, a sector that is no descriptor or the terminator ends the search.
std::optional<std::string> IsoLabelOf(const ReadImageBytes& readAt) {
  std::vector<std::uint8_t> sector(kIsoSectorSize);
  for (std::size_t n = 0; n < kMostDescriptors; ++n) {
    const std::uint64_t offset = (kFirstDescriptorSector + n) * kIsoSectorSize;
    if (!readAt(sector, offset) || !IsDescriptor(sector)) return std::nullopt;
    if (sector[0] == kPrimaryDescriptor) return Iso9660VolumeLabel(sector);
    if (sector[0] == kTerminatorDescriptor) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> FatLabelOf(const ReadImageBytes& readAt) {
  std::array<std::uint8_t, kBootSectorSize> sector{};
  if (!readAt(sector, 0)) return std::nullopt;
  return FatVolumeLabel(sector);
}

/// "\040" in a mountinfo field is a blank, "\134" a backslash, and so on.
std::string UnescapedField(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Three characters must remain after the backslash. "\040" gives (0 << 6) | (4 << 3) | 0 = 32,
    // a blank; a backslash without three octal digits is copied as it is.
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string_view digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string_view::npos) {
        text += static_cast<char>(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) |
                                  (digits[2] - '0'));
        i += 3;
        continue;
      }
    }
    text += field[i];
  }
  return text;
}

// Splits at blanks, and a run of blanks makes no empty field. The views point into the line's
// text, which must outlive them.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

}  // namespace

std::optional<std::string> Iso9660VolumeLabel(std::span<const std::uint8_t> descriptor) {
  if (!IsDescriptor(descriptor) || descriptor[0] != kPrimaryDescriptor) return std::nullopt;
  return PaddedText(descriptor.subspan(kVolumeIdentifierOffset, kVolumeIdentifierSize));
}

std::optional<std::string> FatVolumeLabel(std::span<const std::uint8_t> bootSector) {
  if (bootSector.size() < kBootSectorSize) return std::nullopt;
  if (bootSector[510] != 0x55 || bootSector[511] != 0xAA) return std::nullopt;
  const std::uint16_t bytesPerSector = ReadLittle16(bootSector, 11);
  if (bytesPerSector != 512 && bytesPerSector != 1024 && bytesPerSector != 2048 &&
      bytesPerSector != 4096) {
    return std::nullopt;
  }
  // FAT32 has no fixed root directory and keeps its FAT size elsewhere, and
  // its extended boot record sits further on.
  const bool fat32 = ReadLittle16(bootSector, 17) == 0 && ReadLittle16(bootSector, 22) == 0;
  // The label starts 5 bytes after the signature byte, past a four-byte serial number: at 0x47 on
  // FAT32, at 0x2B on FAT12 and FAT16.
  const std::size_t signature = fat32 ? 0x42 : 0x26;
  if (bootSector[signature] != kExtendedBootSignature) return std::nullopt;
  std::optional<std::string> label = PaddedText(bootSector.subspan(signature + 5, kFatLabelSize));
  // PaddedText has cut the padding by now, so the short form matches the 11-byte field. A label
  // that is already none compares unequal and is returned as none.
  if (label == "NO NAME") return std::nullopt;
  return label;
}

std::optional<std::string> ImageLabel(const ReadImageBytes& readAt) {
  std::optional<std::string> label = IsoLabelOf(readAt);
  // An ISO 9660 volume with a blank identifier gives none as well, so FAT is tried for it too.
  if (!label) label = FatLabelOf(readAt);
  return label;
}

std::optional<std::string> MountSource(std::string_view mountInfo, std::string_view mountPoint) {
  std::optional<std::string> source;
  std::size_t start = 0;
  while (start < mountInfo.size()) {
    const std::size_t end = std::min(mountInfo.find('\n', start), mountInfo.size());
    // Fields are split before they are unescaped, so a mount point such as "/mnt/my\040disk" stays
    // one field.
    const std::vector<std::string_view> fields = Fields(mountInfo.substr(start, end - start));
    start = end + 1;
    // id, parent, device, root, mount point, options, optional fields, "-",
    // file system type, source, super options.
    if (fields.size() < 7 || UnescapedField(fields[4]) != mountPoint) continue;
    // The number of optional fields varies, so the "-" is searched for from index 6. With no
    // optional fields it stands right there and the source is field 8.
    std::size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    // The loop goes on after a match, so a later line for the same mount point replaces this
    // source.
    if (dash + 2 < fields.size()) source = UnescapedField(fields[dash + 2]);
  }
  return source;
}

std::optional<std::string> VolumeLabel(char letter) {
  const char upper =
      letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  std::optional<std::string> given = GetEnvironment(std::string("VOSKET_LABEL_") + upper);
  if (given && !given->empty()) return given;
  return HostVolumeLabel(upper);
}

}  // namespace vosket
