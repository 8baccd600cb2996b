#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vosket {

/// The volume label of drive `letter`, as a directory search for the label
/// finds it on DOS: VOSKET_LABEL_X when it is set and not empty (as DOSBox's
/// "mount -label" gives one); else the label of the ISO 9660 or FAT file
/// system mounted at the drive's host folder, read from the mount's device
/// when that can be read; else none. The drive must be mapped (RunError 3).
std::optional<std::string> VolumeLabel(char letter);

/// The label that this host's file system gives drive `upper` (an upper-case
/// letter), VOSKET_LABEL_X left aside; none when it has none. On POSIX hosts
/// the mount's device comes from /proc/self/mountinfo, and where there is no
/// /proc from MountedBlockDevice.
std::optional<std::string> HostVolumeLabel(char upper);

/// The volume identifier of an ISO 9660 primary volume descriptor (one
/// 2048-byte sector) without its padding; none when the sector is no primary
/// descriptor or the identifier is blank.
std::optional<std::string> Iso9660VolumeLabel(std::span<const std::uint8_t> descriptor);

/// The volume label of a FAT12, FAT16 or FAT32 boot sector (512 bytes)
/// without its padding; none when the sector is no FAT boot sector, carries
/// no label, or the label is blank or "NO NAME" (the formatter's "none").
std::optional<std::string> FatVolumeLabel(std::span<const std::uint8_t> bootSector);

/// Reads `buffer.size()` bytes at `offset` of an image or a device; false on
/// a short read or an error.
using ReadImageBytes = std::function<bool(std::span<std::uint8_t> buffer, std::uint64_t offset)>;

/// The label of the file system whose bytes `readAt` gives: ISO 9660 first,
/// then FAT; none when neither is found.
std::optional<std::string> ImageLabel(const ReadImageBytes& readAt);

/// The label of the file system in an image or a device, given by its host
/// path: ISO 9660 first, then FAT; none when neither is found or the file
/// cannot be read.
std::optional<std::string> FileSystemLabel(const std::string& hostPath);

/// The source (the device) of the file system mounted at the host folder
/// `mountPoint`, found in the text of /proc/self/mountinfo; the last mount
/// there wins, as it hides the ones below. None when nothing is mounted there.
std::optional<std::string> MountSource(std::string_view mountInfo, std::string_view mountPoint);

#ifndef _WIN32
/// The device node of the block device whose file system is mounted at the
/// host folder `mountPoint`, found without /proc: by the folder's device
/// number, as /sys/dev/block names it or among the block devices in /dev.
/// None when the folder is no mount point or its file system has no block
/// device (a network or FUSE mount).
std::optional<std::string> MountedBlockDevice(const std::string& mountPoint);
#endif

}  // namespace vosket
