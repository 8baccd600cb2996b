#include "platform/paths/volume_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace vosket {
namespace {

using testing::ScopedEnvironment;
using testing::TempDirectory;

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kSector = 2048;

void Put(Bytes& bytes, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[offset + i] = static_cast<std::uint8_t>(text[i]);
  }
}

/// A volume descriptor of type `type`; a primary one carries `identifier`
/// padded with blanks to 32 characters.
Bytes Descriptor(std::uint8_t type, std::string_view identifier = {}) {
  Bytes sector(kSector, 0);
  sector[0] = type;
  Put(sector, 1, "CD001");
  sector[6] = 1;
  if (type == 1) {
    Put(sector, 8, std::string(32, ' '));  // system identifier
    Put(sector, 40, std::string(identifier) + std::string(32 - identifier.size(), ' '));
  }
  return sector;
}

/// A small ISO 9660 image: the empty system area, then `descriptors`.
std::string IsoImage(const std::vector<Bytes>& descriptors) {
  std::string image(16 * kSector, '\0');
  for (const Bytes& descriptor : descriptors) image.append(descriptor.begin(), descriptor.end());
  return image;
}

/// A FAT boot sector as a formatter writes it, labelled `label` (11 characters).
Bytes BootSector(bool fat32, std::string_view label) {
  Bytes sector(512, 0);
  Put(sector, 0, "\xEB\x3C\x90MSWIN4.1");
  sector[11] = 0x00;  // 512 bytes per sector
  sector[12] = 0x02;
  sector[13] = 4;  // sectors per cluster
  sector[14] = 1;  // reserved sectors
  sector[16] = 2;  // FATs
  if (!fat32) {
    sector[17] = 0x00;  // 512 root entries
    sector[18] = 0x02;
    sector[22] = 200;  // sectors per FAT
  }
  const std::size_t signature = fat32 ? 0x42 : 0x26;
  sector[signature] = 0x29;
  Put(sector, signature + 1, "\x12\x34\x56\x78");  // serial number
  Put(sector, signature + 5, label);
  Put(sector, signature + 16, fat32 ? "FAT32   " : "FAT16   ");
  sector[510] = 0x55;
  sector[511] = 0xAA;
  return sector;
}

TEST(Iso9660VolumeLabel, IdentifierOfThePrimaryDescriptor) {
  EXPECT_EQ(Iso9660VolumeLabel(Descriptor(1, "PHOTOS")), "PHOTOS");
  EXPECT_EQ(Iso9660VolumeLabel(Descriptor(1, "HOLIDAY_2024_DISC_TWO")), "HOLIDAY_2024_DISC_TWO");
  EXPECT_EQ(Iso9660VolumeLabel(Descriptor(1, std::string(32, 'X'))), std::string(32, 'X'));
  EXPECT_EQ(Iso9660VolumeLabel(Descriptor(1, "")), std::nullopt);
  Bytes withNuls = Descriptor(1, "GAMES");
  Put(withNuls, 45, std::string(27, '\0'));  // some mastering tools pad with NULs
  EXPECT_EQ(Iso9660VolumeLabel(withNuls), "GAMES");
}

TEST(Iso9660VolumeLabel, OtherSectorsHaveNone) {
  Bytes supplementary = Descriptor(1, "JOLIET");
  supplementary[0] = 2;
  EXPECT_EQ(Iso9660VolumeLabel(supplementary), std::nullopt);
  Bytes otherStandard = Descriptor(1, "PHOTOS");
  otherStandard[5] = '2';
  EXPECT_EQ(Iso9660VolumeLabel(otherStandard), std::nullopt);
  Bytes otherVersion = Descriptor(1, "PHOTOS");
  otherVersion[6] = 2;
  EXPECT_EQ(Iso9660VolumeLabel(otherVersion), std::nullopt);
  EXPECT_EQ(Iso9660VolumeLabel(Bytes(kSector, 0)), std::nullopt);
  const Bytes whole = Descriptor(1, "PHOTOS");
  EXPECT_EQ(Iso9660VolumeLabel(std::span(whole).first(100)), std::nullopt);
}

TEST(FatVolumeLabel, LabelOfTheExtendedBootRecord) {
  EXPECT_EQ(FatVolumeLabel(BootSector(false, "PHOTOS     ")), "PHOTOS");
  EXPECT_EQ(FatVolumeLabel(BootSector(true, "BACKUP 2024")), "BACKUP 2024");
  EXPECT_EQ(FatVolumeLabel(BootSector(false, "NO NAME    ")), std::nullopt);
  EXPECT_EQ(FatVolumeLabel(BootSector(false, "           ")), std::nullopt);
}

TEST(FatVolumeLabel, OtherSectorsHaveNone) {
  Bytes noSignature = BootSector(false, "PHOTOS     ");
  noSignature[511] = 0;
  EXPECT_EQ(FatVolumeLabel(noSignature), std::nullopt);
  Bytes oldRecord = BootSector(false, "PHOTOS     ");
  oldRecord[0x26] = 0x28;  // the short extended record has no label
  EXPECT_EQ(FatVolumeLabel(oldRecord), std::nullopt);
  Bytes oddSectors = BootSector(false, "PHOTOS     ");
  oddSectors[12] = 0x03;  // 768 bytes per sector
  EXPECT_EQ(FatVolumeLabel(oddSectors), std::nullopt);
  // A FAT16 label looked for where FAT32 keeps it is not there.
  Bytes fat32AsFat16 = BootSector(true, "PHOTOS     ");
  fat32AsFat16[22] = 1;
  EXPECT_EQ(FatVolumeLabel(fat32AsFat16), std::nullopt);
  EXPECT_EQ(FatVolumeLabel(Bytes(100, 0)), std::nullopt);
}

TEST(FileSystemLabel, ReadsAnIsoImage) {
  const TempDirectory dir;
  dir.WriteFile("photos.iso", IsoImage({Descriptor(1, "PHOTOS"), Descriptor(255)}));
  EXPECT_EQ(FileSystemLabel((dir.Path() / "photos.iso").string()), "PHOTOS");
  // A bootable disc has its boot record before the primary descriptor.
  dir.WriteFile("boot.iso",
                IsoImage({Descriptor(0), Descriptor(1, "INSTALL_DISC_1"), Descriptor(255)}));
  EXPECT_EQ(FileSystemLabel((dir.Path() / "boot.iso").string()), "INSTALL_DISC_1");
  dir.WriteFile("none.iso", IsoImage({Descriptor(255), Descriptor(1, "HIDDEN")}));
  EXPECT_EQ(FileSystemLabel((dir.Path() / "none.iso").string()), std::nullopt);
  dir.WriteFile("cut.iso", IsoImage({}) +
                               "\x01"
                               "CD001");
  EXPECT_EQ(FileSystemLabel((dir.Path() / "cut.iso").string()), std::nullopt);
}

TEST(FileSystemLabel, ReadsAFatImage) {
  const TempDirectory dir;
  const Bytes boot = BootSector(false, "FLOPPY     ");
  dir.WriteFile("floppy.img", std::string(boot.begin(), boot.end()) + std::string(2048, '\xF6'));
  EXPECT_EQ(FileSystemLabel((dir.Path() / "floppy.img").string()), "FLOPPY");
}

TEST(FileSystemLabel, NoneForAnythingElse) {
  const TempDirectory dir;
  dir.WriteFile("notes.txt", "no file system here\r\n");
  EXPECT_EQ(FileSystemLabel((dir.Path() / "notes.txt").string()), std::nullopt);
  EXPECT_EQ(FileSystemLabel((dir.Path() / "missing.iso").string()), std::nullopt);
  EXPECT_EQ(FileSystemLabel(dir.Path().string()), std::nullopt);  // a directory
}

TEST(MountSource, DeviceOfTheMountAtTheFolder) {
  const std::string mountInfo =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 11:0 / /media/cdrom ro,nosuid shared:20 - iso9660 /dev/sr0 ro,nojoliet\n"
      "41 22 7:0 / /srv/dos/my\\040cd ro - iso9660 /srv/images/photos\\040one.iso ro\n"
      "42 22 0:40 / /mnt/stacked rw - tmpfs tmpfs rw\n"
      "43 42 7:1 / /mnt/stacked ro master:3 propagate_from:2 - vfat /dev/loop1 ro\n";
  EXPECT_EQ(MountSource(mountInfo, "/media/cdrom"), "/dev/sr0");
  EXPECT_EQ(MountSource(mountInfo, "/srv/dos/my cd"), "/srv/images/photos one.iso");
  EXPECT_EQ(MountSource(mountInfo, "/mnt/stacked"), "/dev/loop1");
  EXPECT_EQ(MountSource(mountInfo, "/"), "/dev/sda1");
  // A folder inside a mount is not where that file system is mounted.
  EXPECT_EQ(MountSource(mountInfo, "/media"), std::nullopt);
  EXPECT_EQ(MountSource(mountInfo, "/media/cdrom/PHOTOS"), std::nullopt);
  EXPECT_EQ(MountSource("", "/media/cdrom"), std::nullopt);
  EXPECT_EQ(MountSource("40 22 11:0 / /media/cdrom ro\n", "/media/cdrom"), std::nullopt);
}

TEST(VolumeLabel, GivenLabelComesFirst) {
  const TempDirectory dir;
  const ScopedEnvironment drive("VOSKET_DRIVE_R", dir.Path().string());
  const ScopedEnvironment label("VOSKET_LABEL_R", "PHOTOS_2024");
  EXPECT_EQ(VolumeLabel('R'), "PHOTOS_2024");
  EXPECT_EQ(VolumeLabel('r'), "PHOTOS_2024");
}

TEST(VolumeLabel, FolderThatIsNoMountHasNone) {
  const TempDirectory dir;
  const ScopedEnvironment drive("VOSKET_DRIVE_R", dir.Path().string());
  const ScopedEnvironment label("VOSKET_LABEL_R", "");
  EXPECT_EQ(VolumeLabel('R'), std::nullopt);
}

}  // namespace
}  // namespace vosket
